#pragma once
// Runs a piece of a test as an ordinary user: the superuser passes every permission check, so a
// test of what a user may not overwrite means nothing when it runs as root. As root the body runs
// in a forked child that drops to the unprivileged "nobody" ids and owns the given folder; as
// anyone else it simply runs here. The body reports failures as text (empty: passed), since
// assertions in a forked child would not reach the test.

#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

inline std::string RunUnprivileged(const std::filesystem::path& folder, const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    if (::chown(folder.c_str(), Nobody, NoGroup) != 0) return "cannot give the scratch folder away";
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "cannot fork";
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string report;
        if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0)
            report = "cannot drop privileges";
        else
            report = body();
        const char* p = report.data();
        std::size_t left = report.size();
        while (left > 0) {
            const ssize_t n = ::write(pipeFds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "the unprivileged run did not finish";
    return report;
}
