#pragma once
// What each frame of a window cost, written as it goes ("--frame-log FILE"): one line a frame,
// and a summary at the end. Times in milliseconds on the engine clock.
#include <cstdio>
#include <string>
#include <vector>

namespace vf {

struct FrameTimes {
    int steps = 0;            // fixed steps run
    double interval = 0;      // since the previous frame began
    double update = 0;        // the steps, input and spawning included
    double drawList = 0;      // walking the scene into the draw list
    double draw = 0;          // turning the list into pixels
    double present = 0;       // handing the picture to the display (waits for its vblank with vsync)
    double wait = 0;          // sleeping until the next frame is due (displays without vsync)
    double inputToPicture = -1; // from an input's arrival to the present of the first frame that shows it; -1: none
    double prepare = 0;       // making ahead the pictures of screens still to come, after the present
    double busy() const { return update + drawList + draw + present + prepare; }
};

class FrameLog {
  public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // False (and the reason in `error`) when the file cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void add(const FrameTimes& t);

    struct Figure {
        double median = 0, p99 = 0, worst = 0;
        size_t count = 0;
    };
    struct Summary {
        size_t frames = 0;
        size_t missed = 0; // frames begun more than 1.5 display periods after the one before
        Figure interval, busy, update, drawList, draw, present, wait, inputToPicture, prepare;
    };
    // Over the frames added so far, for a display of that frame period (seconds).
    Summary summary(double period) const;
    // The summary's lines (each begins with "#"); the file is closed.
    void finish(double period);
    // The summary as lines of text, as finish() writes them.
    static std::string describe(const Summary& s);

  private:
    std::FILE* file_ = nullptr;
    std::vector<FrameTimes> frames_;
};

} // namespace vf
