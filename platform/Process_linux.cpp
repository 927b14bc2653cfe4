#include "platform/Process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

bool isValidPid(qint64 pid)
{
    return pid > 0 && pid <= INT_MAX;
}

// The path the kernel reports for a program file: symbolic links resolved.
QString resolvedProgramPath(const QString &exePath)
{
    const QString canonical = QFileInfo(exePath).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(exePath) : canonical;
}

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

int sendSignalByPidFd(int pidFd, int sig)
{
#ifdef SYS_pidfd_send_signal
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidFd, sig, nullptr, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// What the two children of startDetachedProcess report through the pipe.
struct SpawnReport
{
    int kind = 0; // kindPid or kindError
    int value = 0;
};
constexpr int kindPid = 1;
constexpr int kindError = 2;

void writeReport(int fd, int kind, int value)
{
    const SpawnReport report{kind, value};
    ssize_t n = 0;
    do {
        n = ::write(fd, &report, sizeof report);
    } while (n < 0 && errno == EINTR);
}

// Moves a close-on-exec descriptor above the standard ones, so that the
// child's dup2 onto 0..2 cannot overwrite it.
int aboveStdio(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    const int err = errno;
    ::close(fd);
    errno = err;
    return moved;
}

// Runs in the forked grandchild: only async-signal-safe calls from here on.
[[noreturn]] void execDetached(const char *path, char *const argv[], int nullFd, int reportFd)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        sigaction(sig, &dfl, nullptr); // fails harmlessly for SIGKILL, SIGSTOP

    for (int fd = 0; fd < 3; ++fd) {
        if (::dup2(nullFd, fd) < 0)
            break;
    }
    // Everything else closes, apart from the report pipe (close-on-exec).
    const int keep = reportFd;
    for (int fd = 3; fd < keep; ++fd)
        ::close(fd);
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, static_cast<unsigned>(keep + 1), ~0U, 0) != 0)
#endif
    {
        const long maxFd = ::sysconf(_SC_OPEN_MAX);
        for (long fd = keep + 1; fd < (maxFd > 0 ? maxFd : 1024); ++fd)
            ::close(static_cast<int>(fd));
    }

    ::execve(path, argv, environ);
    writeReport(reportFd, kindError, errno);
    ::_exit(127);
}

} // namespace

QString processExecutablePath(qint64 pid)
{
    if (!isValidPid(pid))
        return QString();
    const QByteArray procDir = "/proc/" + QByteArray::number(pid);
    struct stat st = {};
    if (::stat(procDir.constData(), &st) != 0 || st.st_uid != ::geteuid())
        return QString();
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink((procDir + "/exe").constData(), buf, PATH_MAX);
    if (n <= 0)
        return QString();
    return QFile::decodeName(QByteArray(buf, static_cast<int>(n)));
}

QList<qint64> findProcessesByPath(const QString &exePath)
{
    QList<qint64> pids;
    if (exePath.isEmpty())
        return pids;
    const QString wanted = resolvedProgramPath(exePath);
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return pids;
    while (const dirent *entry = ::readdir(proc)) {
        const char *name = entry->d_name;
        if (*name < '1' || *name > '9')
            continue;
        bool ok = false;
        const qint64 pid = QByteArray(name).toLongLong(&ok);
        if (ok && processExecutablePath(pid) == wanted)
            pids.append(pid);
    }
    ::closedir(proc);
    std::sort(pids.begin(), pids.end());
    return pids;
}

int killProcess(qint64 pid, const QString &exePath)
{
    if (!isValidPid(pid) || exePath.isEmpty())
        return -ESRCH;
    const QString wanted = resolvedProgramPath(exePath);

    // Hold the process by a descriptor first: a signal sent through it cannot
    // reach a later process that happens to get the same id.
    const int pidFd = openPidFd(static_cast<pid_t>(pid));
    if (pidFd < 0 && errno != ENOSYS)
        return -errno;
    if (processExecutablePath(pid) != wanted) {
        if (pidFd >= 0)
            ::close(pidFd);
        return -ESRCH;
    }
    int rc = 0;
    if (pidFd >= 0) {
        rc = sendSignalByPidFd(pidFd, SIGKILL);
        const int err = errno;
        ::close(pidFd);
        errno = err;
    } else {
        rc = ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    return rc == 0 ? 0 : -errno;
}

qint64 startDetachedProcess(const QString &exePath, const QStringList &arguments)
{
    if (exePath.isEmpty() || !QDir::isAbsolutePath(exePath))
        return -EINVAL;

    // Everything the children need is built before the fork.
    const QByteArray path = QFile::encodeName(exePath);
    std::vector<QByteArray> argStore;
    argStore.reserve(static_cast<size_t>(arguments.size()) + 1);
    argStore.push_back(path);
    for (const QString &arg : arguments)
        argStore.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const int nullFd = aboveStdio(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (nullFd < 0)
        return -errno;
    int pipeFds[2] = {-1, -1};
    if (::pipe2(pipeFds, O_CLOEXEC) == 0) {
        pipeFds[0] = aboveStdio(pipeFds[0]);
        pipeFds[1] = aboveStdio(pipeFds[1]);
    }
    if (pipeFds[0] < 0 || pipeFds[1] < 0) {
        const int err = errno;
        ::close(nullFd);
        if (pipeFds[0] >= 0)
            ::close(pipeFds[0]);
        if (pipeFds[1] >= 0)
            ::close(pipeFds[1]);
        return -err;
    }

    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(nullFd);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return -err;
    }
    if (child == 0) {
        // The intermediate child: a new session, then a grandchild that is
        // handed over to init (or the session's subreaper) when we exit.
        ::close(pipeFds[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            writeReport(pipeFds[1], kindError, errno);
            ::_exit(1);
        }
        if (grandchild == 0)
            execDetached(path.constData(), argv.data(), nullFd, pipeFds[1]);
        writeReport(pipeFds[1], kindPid, static_cast<int>(grandchild));
        ::_exit(0);
    }

    ::close(nullFd);
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    // Read until both children have closed the pipe: the grandchild's end
    // closes on a successful exec, or after it has reported the exec error.
    qint64 newPid = 0;
    int error = 0;
    SpawnReport report;
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], &report, sizeof report);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != static_cast<ssize_t>(sizeof report))
            break;
        if (report.kind == kindPid)
            newPid = report.value;
        else if (report.kind == kindError)
            error = report.value;
    }
    ::close(pipeFds[0]);
    if (error != 0)
        return -error;
    return newPid > 0 ? newPid : -ECHILD;
}
