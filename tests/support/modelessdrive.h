#pragma once

namespace KelvTest {

// While it lives, every change of access in this process (chmod, fchmod, fchmodat, whoever
// asks: the program or the toolkit) is answered as a drive without Unix modes answers it:
// refused as a FAT drive refuses it (EPERM), or answered and not kept, as ntfs-3g answers it.
// Nothing changes the modes meanwhile; what files and folders show is what they were made with.
class ModelessDrive
{
public:
    enum class Answer { Refused, AnsweredNotKept };
    explicit ModelessDrive(Answer answer);
    ~ModelessDrive();
    ModelessDrive(const ModelessDrive&) = delete;
    ModelessDrive& operator=(const ModelessDrive&) = delete;

    // How many changes were asked for while it lived.
    int asked() const;
};

} // namespace KelvTest
