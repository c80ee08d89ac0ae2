#include "engine/backend/sdl/PixelStretch.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    for (int y = first; y < end;) {
        const uint32_t* in = from_.row(rows_[size_t(y)]);
        // An enlarged picture repeats rows: the next one gets the same pixels in the same pass.
        const bool twice = y + 1 < end && rows_[size_t(y) + 1] == rows_[size_t(y)];
        uint32_t* out = to_.row(y);
        uint32_t* again = twice ? to_.row(y + 1) : nullptr;
        if (sameWidth) {
            std::memcpy(out, in, rowBytes);
            if (again) std::memcpy(again, in, rowBytes);
        } else {
            gatherRow(in, out, again);
        }
        y += twice ? 2 : 1;
    }
#if defined(__SSE2__)
    _mm_sfence(); // the streamed rows are out before the band counts as done
#endif
}

// The picture is written once and next read by the window system, not by this program: streaming
// stores write it without first fetching every line into the cache.
void PixelStretcher::gatherRow(const uint32_t* in, uint32_t* out, uint32_t* again) const {
    const int* columns = columns_.data();
    const int width = to_.width;
    int x = 0;
#if defined(__SSE2__)
    const auto aligned = [](const uint32_t* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; };
    if (!again || ((reinterpret_cast<uintptr_t>(out) ^ reinterpret_cast<uintptr_t>(again)) & 15) == 0) {
        for (; x < width && !aligned(out + x); ++x) {
            out[x] = in[columns[x]];
            if (again) again[x] = out[x];
        }
        for (; x + 4 <= width; x += 4) {
            const __m128i four = _mm_set_epi32(int(in[columns[x + 3]]), int(in[columns[x + 2]]),
                                               int(in[columns[x + 1]]), int(in[columns[x]]));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + x), four);
            if (again) _mm_stream_si128(reinterpret_cast<__m128i*>(again + x), four);
        }
    }
#endif
    for (; x < width; ++x) {
        out[x] = in[columns[x]];
        if (again) again[x] = out[x];
    }
}

} // namespace vf
