// Preloaded into the game by idle_cpu.sh: counts SDL_RenderPresent calls and
// writes the count to $PRESENT_COUNT_FILE on SIGUSR1, so a script can read
// presents per second of a running window without changing the game.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

static volatile unsigned long presents;

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    ++presents;
    real(renderer);
}

static void WriteCount(int signal) {
    (void)signal;
    const char* path = getenv("PRESENT_COUNT_FILE");
    if (!path) return;
    char text[32];
    int n = 0;
    unsigned long value = presents;
    char digits[32];
    do digits[n++] = (char)('0' + value % 10), value /= 10;
    while (value);
    for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
    text[n++] = '\n';
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    (void)!write(fd, text, (size_t)n);
    close(fd);
}

__attribute__((constructor)) static void Install(void) {
    signal(SIGUSR1, WriteCount);
}
