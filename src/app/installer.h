#pragma once

#include <QString>

// Copies the built-in content of the resources into the data folder.
namespace Installer {

struct Result
{
    enum Outcome { AlreadyThere, Installed, Failed };
    Outcome outcome = AlreadyThere;
    QString errorText; // why it failed, for the log: the file or folder and the system's words
    // Where it failed: the file as the installed folder names it, or the folder's path. With
    // the system's error number of the failure; empty and 0 where that is not known (the program
    // holds no such content, the data folder could not be made), and errorText says it all.
    QString entry;
    int systemError = 0;
    // Where the unfinished copy of a failed installation stays in part, a sentence for the user
    // that names it and says why; empty where it went.
    QString left;

    // The disk, or the user's share of it, had no room left: making room helps.
    bool noRoom() const;
    // The drive cannot store the name: too long, or with a character or form it does not take.
    bool nameNotStored() const;
};

// Installs a resource folder into targetDir, but only when targetDir is missing:
// an existing folder, even an empty one, holds the user's own state. The content
// is copied into a temporary folder beside the target and moved into place only
// when complete, so an interrupted installation (a full disk) leaves no target
// and the next start tries again. Of what an earlier start left there, only what the installation
// itself put there is removed: the built-in files as it copies them, and the temporaries of its
// writes; anything else keeps that folder, and the result names it and says why.
Result installFolder(const QString& resourceDir, const QString& targetDir, const char* successLine,
                     const char* failureLine);

// Copies one resource file into the templates folder when the file is missing
// there. A missing folder is left to the folder's own installation, which brings
// the file too; making the folder here would stop that one for good.
Result installTemplateFile(const QString& resourceFile, const QString& targetFile);

} // namespace Installer
