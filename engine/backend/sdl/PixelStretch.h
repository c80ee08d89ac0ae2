#pragma once
// Nearest-pixel stretching of 32-bit pixels: how a software frame drawn at design scale reaches a
// window of another size. The rows are shared out over a few threads, since one core cannot write
// a large window's worth of pixels in the part of a frame that is left for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vf {

// A block of 32-bit pixels; rows are `pitch` bytes apart.
struct Pixels32 {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    size_t pitch = 0;

    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(pixels) + size_t(y) * pitch); }
};

class PixelStretcher {
  public:
    // `helpers` threads besides the caller's; they start with the first stretch.
    explicit PixelStretcher(int helpers = defaultHelpers());
    ~PixelStretcher();
    PixelStretcher(const PixelStretcher&) = delete;
    PixelStretcher& operator=(const PixelStretcher&) = delete;

    // Fills `to` with `from` enlarged or shrunk `scale` times (target pixels per source pixel): each
    // pixel takes the source pixel under its centre, the last row or column where it runs out.
    void stretch(const Pixels32& from, const Pixels32& to, float scale);

    // One thread per spare core, at most three: more only wait for the memory.
    static int defaultHelpers();

  private:
    struct Workers;
    void stretchBand(int band, int bands) const;
    // One row from `in` into `out` and, when given, the same into `again`.
    void gatherRow(const uint32_t* in, uint32_t* out, uint32_t* again) const;

    int helpers_;
    std::unique_ptr<Workers> workers_;
    Pixels32 from_, to_;
    float scale_ = 0;
    std::vector<int> columns_, rows_; // source column of each target column, row of each row
};

} // namespace vf
