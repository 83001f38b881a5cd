#pragma once

#include "app/checkedwrite.h"

#include <QFileInfo>
#include <QString>

namespace KelvTest {

// A temporary file of the checked writes for a write to `target`, in the program's folder for
// temporaries beside it, as the program's writers make one.
struct TemporaryBeside
{
    TemporaryBeside(const QString& target, const QString& tag)
        : folder(CheckedFolder::open(QFileInfo(target).absolutePath(), CheckedFolder::Make::No))
        , temporaries(folder)
        , file(temporaries, tag)
    {
    }

    CheckedFolder folder;
    CheckedWrite::TemporariesFolder temporaries;
    CheckedWrite::ProcessTemporary file;
};

} // namespace KelvTest
