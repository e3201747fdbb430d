#pragma once

#include <QString>

class DesignerNavigation;
class QWidget;

// The frame-time benchmark of a designer's preview, the same for every designer: a designer's
// bench_*_preview program creates and shows its window and hands it over.
struct PreviewBenchmarkOptions {
    int frames = 300;        // measured frames of each kind (after a warm-up)
    double idleSeconds = 10; // how long the idle window is watched
    QString shot;            // where to save a picture of the whole window (empty: none)
};

// Reads the options every preview benchmark takes: a frame count, --idle SECONDS, --shot FILE.
// Returns false when argv[i] is none of them; otherwise moves i past the option's value.
bool ReadPreviewBenchmarkOption(int argc, char** argv, int& i, PreviewBenchmarkOptions& options);

// Measures the preview of a shown designer window and prints the figures:
//  - the camera moving: one camera track-bar step per frame, the time until the view has put the
//    frame on the screen (wall clock) and the processor time of the whole program per frame;
//    beside it the drawing alone (until the frame is complete in the frame buffer) and the buffer
//    swap, so that the share of the window system is seen;
//  - a still frame on the screen (anti-aliased, as after a movement has stopped);
//  - the anti-aliased picture drawn and read back, as tests and screenshots take it;
//  - the idle window: processor time and frames drawn while nothing changes.
// Returns the program's exit code (non-zero when no OpenGL frame could be drawn).
int RunPreviewBenchmark(const char* name, DesignerNavigation& designer, QWidget& window,
                        const PreviewBenchmarkOptions& options);
