// Watches a rectangle of the X screen while a command runs, and prints when it changed: the
// milliseconds from the start of the command to the first change of the rectangle's pixels,
// and to the last change before it held still for QUIET milliseconds (or before TIMEOUT).
// It reads the pixels through shared memory, some hundreds of times a second, so a change is
// seen within about one reading of the rectangle.
//
// Usage: screenwatch X Y WIDTH HEIGHT QUIET TIMEOUT -- COMMAND [ARGUMENT...]
// Prints "FIRST LAST ENDED" in milliseconds ("-" for FIRST and LAST when nothing changed),
// ENDED being the time the command took: a floor under FIRST.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

uint64_t Hash(const XImage* image) {
    // FNV-1a over the rows, without the padding at their ends.
    uint64_t hash = 1469598103934665603ULL;
    const int rowBytes = image->width * image->bits_per_pixel / 8;
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          static_cast<long>(y) * image->bytes_per_line;
        const auto* words = reinterpret_cast<const uint64_t*>(row);
        int i = 0;
        for (; (i + 1) * 8 <= rowBytes; ++i) hash = (hash ^ words[i]) * 1099511628211ULL;
        for (int b = i * 8; b < rowBytes; ++b) hash = (hash ^ row[b]) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 9 || std::strcmp(argv[7], "--") != 0) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT QUIET TIMEOUT -- COMMAND...\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const double quiet = std::atof(argv[5]), timeout = std::atof(argv[6]);
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "screenwatch: no X display with shared memory\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XShmSegmentInfo segment{};
    XImage* image =
        XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                        ZPixmap, nullptr, &segment, width, height);
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    const Window root = RootWindow(display, screen);
    auto read = [&] {
        XShmGetImage(display, root, image, x, y, AllPlanes);
        return Hash(image);
    };
    uint64_t last = read();

    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[8], argv + 8);
        _exit(127);
    }
    double first = -1, changed = -1, ended = -1;
    int status = 0;
    for (;;) {
        if (ended < 0 && waitpid(child, &status, WNOHANG) == child) ended = Now() - start;
        const uint64_t hash = read();
        const double now = Now();
        if (hash != last) {
            last = hash;
            changed = now - start;
            if (first < 0) first = changed;
        }
        if (now - start > timeout) break;
        if (changed >= 0 && now - start - changed > quiet) break;
        if (first >= 0 && quiet <= 0) break;
    }
    if (ended < 0) {
        waitpid(child, &status, 0);
        ended = Now() - start;
    }
    if (first < 0)
        std::printf("- - %.2f\n", ended);
    else
        std::printf("%.2f %.2f %.2f\n", first, changed, ended);
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
