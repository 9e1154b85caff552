/*
 * Keeps one game instance per key and user through an flock on a lock file in the runtime folder.
 * Acquire prepares the folder, opens the file and tries the lock without waiting; the held
 * descriptor and path stay in members until Release or destruction.
 */
#include "platform/gx_single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/gx_string.h"
#include "platform/gx_folders.h"

namespace {

std::string SystemError(const std::string& what, const std::string& path, int error) {
    return what + " " + path + ": " + std::strerror(error);
}

}  // namespace

GxSingleInstanceLock::~GxSingleInstanceLock() {
    Release();
}

std::string GxSingleInstanceLock::LockPathFor(std::u16string_view key) {
    std::string name = gx::Utf16ToUtf8(key);
    for (char& c : name) {
        // Keeps the key a single file name: u"My/Game" gives ".../gxadv-My_Game.lock".
        if (c == '/' || c == '\0')
            c = '_';
    }
    return gx::GetRuntimeFolder() + "/gxadv-" + name + ".lock";
}

GxLockOutcome GxSingleInstanceLock::Acquire(std::u16string_view key) {
    Release();
    m_Failure.clear();
    if (!gx::EnsureRuntimeFolder(m_Failure))
        return GxLockOutcome::Failed;
    std::string path = LockPathFor(key);
    // O_NOFOLLOW refuses a symbolic link as the lock file; a new file is readable and writable by
    // this user only.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_Failure = SystemError("cannot open", path, errno);
        return GxLockOutcome::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close can change it; EWOULDBLOCK is flock's answer when another
        // open file holds the lock.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return GxLockOutcome::HeldByAnother;
        m_Failure = SystemError("cannot lock", path, error);
        return GxLockOutcome::Failed;
    }
    m_Fd = fd;
    m_Path = path;
    return GxLockOutcome::Acquired;
}

void GxSingleInstanceLock::Release() {
    if (m_Fd < 0)
        return;
    // The file stays: removing it would let a third instance lock a new file
    // while a second one still waits on the old one.
    flock(m_Fd, LOCK_UN);
    close(m_Fd);
    m_Fd = -1;
    m_Path.clear();
}
