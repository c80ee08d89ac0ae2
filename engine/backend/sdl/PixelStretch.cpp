#include "engine/backend/sdl/PixelStretch.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace vf {

namespace {

// The source cell under the centre of each of `to` target cells, `scale` target cells a source cell.
void nearestIndices(std::vector<int>& out, int from, int to, float scale) {
    out.resize(size_t(to));
    for (int i = 0; i < to; ++i)
        out[size_t(i)] = std::clamp(int(std::floor((double(i) + 0.5) / double(scale))), 0, from - 1);
}

} // namespace

// Helper threads that take bands of rows of a job while the caller takes them too: a helper that
// wakes late finds the bands done and is not waited for.
struct PixelStretcher::Workers {
    Workers(PixelStretcher& owner, int helpers) : owner(owner) {
        threads.reserve(size_t(helpers));
        for (int i = 0; i < helpers; ++i)
            threads.emplace_back([this] { run(); });
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }

    void runJob(int bandCount) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++job;
            nextBand = 0;
            bands = bandCount;
        }
        wake.notify_all();
        work();
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [this] { return nextBand >= bands && working == 0; });
    }

    // Takes the job's bands one at a time until none is left.
    void work() {
        for (;;) {
            int band = 0, of = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (nextBand >= bands) return;
                band = nextBand++;
                of = bands;
                ++working;
            }
            owner.stretchBand(band, of);
            bool last = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                last = --working == 0 && nextBand >= bands;
            }
            if (last) finished.notify_one();
        }
    }

    void run() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return stopping || job != seen; });
                if (stopping) return;
                seen = job;
            }
            work();
        }
    }

    PixelStretcher& owner;
    std::mutex mutex;
    std::condition_variable wake, finished;
    uint64_t job = 0;
    int nextBand = 0, bands = 0, working = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

PixelStretcher::PixelStretcher(int helpers) : helpers_(std::max(0, helpers)) {}

PixelStretcher::~PixelStretcher() = default;

int PixelStretcher::defaultHelpers() {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 3);
}

void PixelStretcher::stretch(const Pixels32& from, const Pixels32& to, float scale) {
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0 || !(scale > 0)) return;
    if (columns_.size() != size_t(to.width) || from_.width != from.width || scale_ != scale)
        nearestIndices(columns_, from.width, to.width, scale);
    if (rows_.size() != size_t(to.height) || from_.height != from.height || scale_ != scale)
        nearestIndices(rows_, from.height, to.height, scale);
    scale_ = scale;
    from_ = from;
    to_ = to;
    // Small pictures are not worth waking anyone for.
    if (helpers_ == 0 || int64_t(to.width) * to.height < 64 * 1024) {
        stretchBand(0, 1);
        return;
    }
    if (!workers_) workers_ = std::make_unique<Workers>(*this, helpers_);
    workers_->runJob(4 * (helpers_ + 1));
}

void PixelStretcher::stretchBand(int band, int bands) const {
    const int first = int(int64_t(to_.height) * band / bands);
    const int end = int(int64_t(to_.height) * (band + 1) / bands);
    const bool sameWidth = scale_ == 1 && from_.width >= to_.width;
    const size_t rowBytes = size_t(to_.width) * sizeof(uint32_t);
    const int* columns = columns_.data();
    for (int y = first; y < end; ++y) {
        uint32_t* out = to_.row(y);
        const int sourceRow = rows_[size_t(y)];
        if (y > first && sourceRow == rows_[size_t(y) - 1]) {
            // An enlarged picture repeats rows: copy the one just made.
            std::memcpy(out, to_.row(y - 1), rowBytes);
            continue;
        }
        const uint32_t* in = from_.row(sourceRow);
        if (sameWidth) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        for (int x = 0; x < to_.width; ++x)
            out[x] = in[columns[x]];
    }
}

} // namespace vf
