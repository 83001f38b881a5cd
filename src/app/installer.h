#pragma once

#include <QString>

// Copies the built-in content of the resources into the data folder.
namespace Installer {

// Copies the folder fromDir with its sub-folders into toDir. Copies are made
// readable and writable for their owner and readable for everybody else.
bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist);

// Installs a resource folder into targetDir, but only when targetDir is missing:
// an existing folder, even an empty one, holds the user's own state.
// Returns true when something was installed.
bool installFolder(const QString& resourceDir, const QString& targetDir, const char* successLine,
                   const char* failureLine);

// Copies one resource file into the templates folder when it is missing there;
// makes the folder first when needed.
void installTemplateFile(const QString& resourceFile, const QString& targetFile);

} // namespace Installer
