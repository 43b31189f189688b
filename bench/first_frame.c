/* Starts a program and times, with the X Damage extension, what a person
 * waits for: its window mapped, and its first complete frame, the first
 * moment the damage drawn into the window since it was mapped covers all of
 * it. With --then X,Y,W,H it also waits, from the complete frame on, for that
 * rectangle to show more than one colour: a picture drawn over a plain
 * background, in the same frame or a later one.
 *
 *     first_frame [--then X,Y,W,H] [--timeout SECONDS] PROGRAM [ARGS...]
 *
 * Prints one line once it knows, times in milliseconds from the moment the
 * program was started:
 *
 *     pid=1234 map=41.20 frame=63.05 then=80.11
 *
 * then leaves the program running until its own standard input ends, and
 * stops it. The window is recognised by its _NET_WM_PID. Everything waits
 * in poll(); nothing spins.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxWindows = 256 };

struct Tracked {
    Window window;
    Damage damage;
};

static struct Tracked tracked[kMaxWindows];
static int trackedCount;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Windows come and go while we watch; a window gone before we asked about
 * it is no error of ours. */
static int IgnoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static pid_t WindowPid(Display* display, Window window)
{
    static Atom netWmPid = None;
    if (netWmPid == None)
        netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success && data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = (pid_t) * (unsigned long*)data;
        XFree(data);
    }
    return pid;
}

static void Track(Display* display, Window window)
{
    if (trackedCount == kMaxWindows)
        return;
    XSelectInput(display, window, StructureNotifyMask);
    tracked[trackedCount].window = window;
    tracked[trackedCount].damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    ++trackedCount;
}

static int ParseRect(const char* text, XRectangle* rect)
{
    int x, y, w, h;
    if (sscanf(text, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
        return 0;
    rect->x = (short)x;
    rect->y = (short)y;
    rect->width = (unsigned short)w;
    rect->height = (unsigned short)h;
    return 1;
}

static int Covers(Region region, int x, int y, int width, int height)
{
    return XRectInRegion(region, x, y, (unsigned)width, (unsigned)height) == RectangleIn;
}

/* Whether the rectangle of the window shows more than one colour. */
static int Patterned(Display* display, Window window, const XRectangle* rect)
{
    XImage* image = XGetImage(display, window, rect->x, rect->y, rect->width, rect->height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int patterned = 0;
    for (int y = 0; y < rect->height && !patterned; ++y)
        for (int x = 0; x < rect->width && !patterned; ++x)
            patterned = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return patterned;
}

static int Intersects(const XRectangle* a, const XRectangle* b)
{
    return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height;
}

static void Stop(pid_t child)
{
    kill(child, SIGTERM);
    while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
    }
}

int main(int argc, char** argv)
{
    XRectangle then = { 0, 0, 0, 0 };
    int wantThen = 0;
    double timeoutMs = 30000;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (strcmp(argv[arg], "--then") == 0 && arg + 1 < argc && ParseRect(argv[arg + 1], &then)) {
            wantThen = 1;
            ++arg;
        } else if (strcmp(argv[arg], "--timeout") == 0 && arg + 1 < argc) {
            timeoutMs = atof(argv[++arg]) * 1e3;
        } else {
            break;
        }
    }
    if (arg >= argc || argv[arg][0] == '-') {
        fprintf(stderr, "usage: first_frame [--then X,Y,W,H] [--timeout SECONDS] PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    int damageEvent, damageError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "first_frame: the X server has no Damage extension\n");
        return 2;
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(IgnoreErrors);
    /* New top-level windows are announced on the root; each is then watched
     * for its own mapping and damage. */
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = Now();
    pid_t child;
    if (posix_spawnp(&child, argv[arg], NULL, NULL, &argv[arg], environ) != 0) {
        perror("first_frame: cannot start the program");
        return 2;
    }

    Window window = None;
    int width = 0, height = 0;
    double mapped = -1, frame = -1, thenAt = -1;
    Region damaged = XCreateRegion();
    int failed = 0;

    while (frame < 0 || (wantThen && thenAt < 0)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double at = Now();
            if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)
                && !event.xcreatewindow.override_redirect) {
                const Window created = event.xcreatewindow.window;
                Track(display, created);
                /* On a busy machine the window may have been mapped before
                 * we asked to hear of it: then it counts as mapped now. */
                XWindowAttributes attributes;
                if (window == None && XGetWindowAttributes(display, created, &attributes)
                    && attributes.map_state != IsUnmapped && WindowPid(display, created) == child) {
                    window = created;
                    width = attributes.width;
                    height = attributes.height;
                    mapped = Now() - started;
                }
            } else if (event.type == MapNotify && event.xmap.event == event.xmap.window && window == None
                       && WindowPid(display, event.xmap.window) == child) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, event.xmap.window, &attributes)) {
                    window = event.xmap.window;
                    width = attributes.width;
                    height = attributes.height;
                    mapped = at - started;
                }
            } else if (event.type == ConfigureNotify && event.xconfigure.window == window) {
                width = event.xconfigure.width;
                height = event.xconfigure.height;
            } else if (event.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
                if (window == None || damage->drawable != window)
                    continue;
                XRectangle area = damage->area;
                XUnionRectWithRegion(&area, damaged, damaged);
                const int completes = frame < 0 && Covers(damaged, 0, 0, width, height);
                if (completes)
                    frame = at - started;
                if (frame >= 0 && wantThen && thenAt < 0 && (completes || Intersects(&area, &then))
                    && Patterned(display, window, &then))
                    thenAt = at - started;
            }
        }
        if (frame >= 0 && (!wantThen || thenAt >= 0))
            break;
        if (waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "first_frame: %s ended before its first complete frame\n", argv[arg]);
            return 1;
        }
        const double left = timeoutMs - (Now() - started);
        if (left <= 0) {
            fprintf(stderr, "first_frame: %s: no %s within %.0f s\n", argv[arg],
                    window == None ? "window" : frame < 0 ? "complete frame" : "picture in the rectangle",
                    timeoutMs / 1e3);
            failed = 1;
            break;
        }
        /* Wakes for X events; the timeout only notices a program that died. */
        struct pollfd x = { ConnectionNumber(display), POLLIN, 0 };
        poll(&x, 1, left < 250 ? (int)left + 1 : 250);
    }
    XDestroyRegion(damaged);
    XCloseDisplay(display);
    if (failed) {
        Stop(child);
        return 1;
    }

    printf("pid=%d map=%.2f frame=%.2f", (int)child, mapped, frame);
    if (wantThen)
        printf(" then=%.2f", thenAt);
    printf("\n");
    fflush(stdout);

    /* The caller looks at the running program, then closes our input. */
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    Stop(child);
    return 0;
}
