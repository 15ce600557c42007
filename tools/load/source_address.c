// Preloaded into a load generator (LD_PRELOAD) so that its TCP connections leave from the
// loopback address in SOURCE_ADDRESS: an attacker and the players it harms then reach the
// service from different addresses, as they would from different machines.
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>

int connect(int fd, const struct sockaddr* address, socklen_t length) {
    static int (*real_connect)(int, const struct sockaddr*, socklen_t);
    if (!real_connect) real_connect = (int (*)(int, const struct sockaddr*, socklen_t))dlsym(RTLD_NEXT, "connect");
    const char* source = getenv("SOURCE_ADDRESS");
    if (source && address->sa_family == AF_INET) {
        struct sockaddr_in local = {0};
        local.sin_family = AF_INET;
        if (inet_pton(AF_INET, source, &local.sin_addr) == 1) bind(fd, (struct sockaddr*)&local, sizeof local);
    }
    return real_connect(fd, address, length);
}
