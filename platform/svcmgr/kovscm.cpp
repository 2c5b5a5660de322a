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
    // The first process ends once the second has taken the service over, so
    // that the starter has no child left and the record always names a live
    // monitor; the second leads a session of its own, as the manager's
    // processes do.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        return 1;
    }
    const pid_t monitor = fork();
    if (monitor < 0) {
        return 1;
    }
    if (monitor > 0) {
        close(ready[1]);
        char taken = 0;
        return read(ready[0], &taken, 1) == 1 ? 0 : 1;
    }
    close(ready[0]);
    setsid();
    // Nothing of the starter's terminal or pipes stays open for as long as
    // the service runs.
    const int nothing = open("/dev/null", O_RDWR);
    for (int stream = 0; nothing >= 0 && stream <= 2; ++stream) {
        dup2(nothing, stream);
    }
    ServiceMonitor service(argv[1]);
    if (!service.takeOver() || write(ready[1], "y", 1) != 1) {
        return 1;
    }
    close(ready[1]);
    service.run();
    return 0;
}
