#pragma once

namespace KelvTest {

// While it lives, the file system answers this process as a drive with a limit answers it:
// - Full: every write into a file in the isolated home or temporary folder fails as on a full
//   disk (ENOSPC); files and folders can still be made there, empty.
// - FullUnnoticed: every such write is answered as done, and nothing arrives, as on a drive that
//   finds itself full only when the data leaves the cache: the file stays short.
// - Unreachable: every such write fails as on a network drive whose link went down (ENOLINK).
// - AsciiNamesOnly: no file, folder or link whose name holds a character outside ASCII is made,
//   nor does anything get such a name (EILSEQ), as on a drive whose character set lacks it.
// - WindowsNames...: no name with a character that drives shared with Windows refuse (\ : * ? " < > |)
//   or that ends in a dot or a blank is made or given, and the drive answers as its driver does:
//   EINVAL as ntfs-3g, EPERM as fusefat, ENOENT as exfat-fuse.
class LimitedDrive
{
public:
    enum class Limit {
        Full,
        FullUnnoticed,
        Unreachable,
        AsciiNamesOnly,
        WindowsNamesInvalid,
        WindowsNamesNotPermitted,
        WindowsNamesMissing
    };
    explicit LimitedDrive(Limit limit);
    ~LimitedDrive();
    LimitedDrive(const LimitedDrive&) = delete;
    LimitedDrive& operator=(const LimitedDrive&) = delete;

    // How many calls it refused while it lived.
    int refused() const;
};

} // namespace KelvTest
