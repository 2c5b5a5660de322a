// The service manager's monitor of one service process, started by
// StartServiceA: "kovscm <service name>".
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "ServiceMonitor.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kovscm <service name>\n");
        return 2;
    }
    // The first process ends at once, so that the starter has no child left;
    // the second leads a session of its own, as the manager's processes do.
    const pid_t monitor = fork();
    if (monitor < 0) {
        return 1;
    }
    if (monitor > 0) {
        return 0;
    }
    setsid();
    // Nothing of the starter's terminal or pipes stays open for as long as
    // the service runs.
    const int nothing = open("/dev/null", O_RDWR);
    for (int stream = 0; nothing >= 0 && stream <= 2; ++stream) {
        dup2(nothing, stream);
    }
    ServiceMonitor(argv[1]).run();
    return 0;
}
