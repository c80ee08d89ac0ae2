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

// Helper threads that each stretch one band of rows per job while the caller does the first.
struct PixelStretcher::Workers {
    Workers(PixelStretcher& owner, int helpers) : owner(owner), bands(helpers + 1) {
        threads.reserve(size_t(helpers));
        for (int band = 1; band <= helpers; ++band)
            threads.emplace_back([this, band] { run(band); });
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

    // Bands 1..helpers on the helpers, band 0 on the calling thread.
    void runJob() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++job;
            busy = int(threads.size());
        }
        wake.notify_all();
        owner.stretchBand(0, bands);
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [this] { return busy == 0; });
    }

    void run(int band) {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return stopping || job != seen; });
                if (stopping) return;
                seen = job;
            }
            owner.stretchBand(band, bands);
            std::lock_guard<std::mutex> lock(mutex);
            if (--busy == 0) finished.notify_one();
        }
    }

    PixelStretcher& owner;
    const int bands;
    std::mutex mutex;
    std::condition_variable wake, finished;
    uint64_t job = 0;
    int busy = 0;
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
    workers_->runJob();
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
