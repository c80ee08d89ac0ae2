/*
 * Keeps the timings of each frame in memory and, while a file is open, writes them there as one
 * line of text. add() feeds both, summary() reduces the kept frames to a few figures for each
 * column, and finish() appends those figures and closes the file. Times stay in seconds throughout
 * and are turned into milliseconds only as they are printed.
 */
#include "engine/services/FrameLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vf {

namespace {

FrameLog::Figure figureOf(std::vector<double> values) {
    FrameLog::Figure f;
    f.count = values.size();
    if (values.empty()) return f;
    std::sort(values.begin(), values.end());
    // Picks the nearest sample instead of interpolating. With 10 values the median is index 0.5 *
    // 9 + 0.5 = 5, the sixth smallest, and p99 is 9.41 cut to 9, the same sample as the worst.
    const auto at = [&](double q) { return values[std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5))]; };
    f.median = at(0.5);
    f.p99 = at(0.99);
    f.worst = values.back();
    return f;
}

} // namespace

FrameLog::~FrameLog() {
    if (file_) std::fclose(file_);
}

bool FrameLog::open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    // The column names must stay in the order in which add() prints its values.
    std::fputs("# frame steps interval_ms update_ms draw_list_ms draw_ms present_ms wait_ms busy_ms input_to_picture_ms prepare_ms\n", file_);
    return true;
}

void FrameLog::add(const FrameTimes& t) {
    // Kept even with no file open, so summary() still works; storing first also makes the printed
    // frame numbers start at 1.
    frames_.push_back(t);
    if (!file_) return;
    std::fprintf(file_, "%zu %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f ", frames_.size(), t.steps, t.interval * 1e3,
                 t.update * 1e3, t.drawList * 1e3, t.draw * 1e3, t.present * 1e3, t.wait * 1e3, t.busy() * 1e3);
    if (t.inputToPicture >= 0)
        std::fprintf(file_, "%.3f", t.inputToPicture * 1e3);
    else
        std::fputc('-', file_);
    std::fprintf(file_, " %.3f\n", t.prepare * 1e3);
}

FrameLog::Summary FrameLog::summary(double period) const {
    Summary s;
    s.frames = frames_.size();
    std::vector<double> interval, busy, update, drawList, draw, present, wait, input, prepare;
    for (size_t i = 0; i < frames_.size(); ++i) {
        const FrameTimes& t = frames_[i];
        // The first frame has no frame before it.
        if (i > 0) {
            interval.push_back(t.interval);
            // With a period of 0.016 s, an interval above 0.024 s counts as missed.
            if (t.interval > 1.5 * period) ++s.missed;
        }
        busy.push_back(t.busy());
        update.push_back(t.update);
        drawList.push_back(t.drawList);
        draw.push_back(t.draw);
        present.push_back(t.present);
        wait.push_back(t.wait);
        // Frames without an input are left out, as their -1 would pull the median down.
        if (t.inputToPicture >= 0) input.push_back(t.inputToPicture);
        prepare.push_back(t.prepare);
    }
    s.interval = figureOf(std::move(interval));
    s.busy = figureOf(std::move(busy));
    s.update = figureOf(std::move(update));
    s.drawList = figureOf(std::move(drawList));
    s.draw = figureOf(std::move(draw));
    s.present = figureOf(std::move(present));
    s.wait = figureOf(std::move(wait));
    s.inputToPicture = figureOf(std::move(input));
    s.prepare = figureOf(std::move(prepare));
    return s;
}

std::string FrameLog::describe(const Summary& s) {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "# frames %zu missed %zu\n", s.frames, s.missed);
    out += line;
    out += "# figure median_ms p99_ms worst_ms\n";
    const std::pair<const char*, const Figure*> figures[] = {
        {"interval", &s.interval}, {"busy", &s.busy},       {"update", &s.update},
        {"draw_list", &s.drawList}, {"draw", &s.draw},       {"present", &s.present},
        {"wait", &s.wait},          {"input_to_picture", &s.inputToPicture}, {"prepare", &s.prepare}};
    for (const auto& [name, f] : figures) {
        if (f->count == 0)
            std::snprintf(line, sizeof line, "# %s - - -\n", name);
        else
            std::snprintf(line, sizeof line, "# %s %.3f %.3f %.3f\n", name, f->median * 1e3, f->p99 * 1e3, f->worst * 1e3);
        out += line;
    }
    return out;
}

void FrameLog::finish(double period) {
    if (!file_) return;
    std::fputs(describe(summary(period)).c_str(), file_);
    std::fclose(file_);
    // Cleared so that the destructor does not close the file twice and a later add() only stores
    // its frame.
    file_ = nullptr;
}

} // namespace vf
