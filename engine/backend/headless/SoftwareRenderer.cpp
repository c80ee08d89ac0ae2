/*
 * Draws a list of triangles into an RGBA8 image on the CPU, with nested stencil clips. One
 * render() fits the game area into the frame and calls the other, which walks the commands in
 * order and keeps a stack of clip levels. Triangles go through drawTriangles() and rasterise() to
 * rasteriseAs(), which finds covered pixels in integer fixed point and blends premultiplied
 * colour. target_, toPixel_, clips_ and the texture cache are state shared during a render, so one
 * renderer can run only one render at a time.
 */
#include "engine/backend/headless/SoftwareRenderer.h"

#include "engine/assets/Texture.h"
#include "engine/core/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vf {

namespace {

// Sub-pixel grid: 8 bits of fraction. Coordinates are clamped so that edge functions (products
// of two coordinate differences) stay far inside 64 bits; only absurd geometry is distorted.
constexpr int kSubBits = 8;
constexpr int64_t kOne = int64_t(1) << kSubBits;
// Pixels are sampled at their centres: pixel n is tested at n * 256 + 128.
constexpr int64_t kHalf = kOne / 2;
constexpr float kLimit = float(1 << 22);

int64_t toFixed(float v) {
    // Rounds to the nearest 1/256 of a pixel: 1.5 becomes 384.
    return int64_t(std::lrint(std::clamp(v, -kLimit, kLimit) * kOne));
}

int64_t floorDiv(int64_t a) {
    return a >> kSubBits;
} // arithmetic shift: floor
int64_t ceilDiv(int64_t a) {
    // 256 gives 1 and 257 gives 2.
    return (a + kOne - 1) >> kSubBits;
}

// Owner of pixel centres exactly on an edge: of the two triangles sharing an edge, which run
// along it in opposite directions, exactly one includes it.
int64_t edgeBias(int64_t dx, int64_t dy) {
    // Edge values are integers, so a bias of -1 turns "at least 0" into "above 0" and leaves out
    // centres lying on the edge. With the winding that rasteriseAs() sets up, right and top edges
    // keep their centres; left and bottom ones give them away. Without this, seams between
    // translucent triangles would be blended twice or left open.
    return (dy > 0 || (dy == 0 && dx > 0)) ? 0 : -1;
}

// Rounded v / 255 for v <= 255 * 255, without a division.
inline unsigned div255(unsigned v) {
    v += 128;
    // For 255 * 128 = 32640: adding 128 gives 32768, and (32768 + 128) >> 8 is 128.
    return (v + (v >> 8)) >> 8;
}

// dst = src (premultiplied) over dst.
inline void blend(uint8_t* dst, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if (a >= 255) {
        dst[0] = uint8_t(r);
        dst[1] = uint8_t(g);
        dst[2] = uint8_t(b);
        dst[3] = 255;
        return;
    }
    // Half-covering white over white stays white: with r = a = 128, k is 127, the old 255
    // contributes 127, and the sum is 255.
    const unsigned k = 255 - a;
    dst[0] = uint8_t(std::min(255u, r + div255(dst[0] * k)));
    dst[1] = uint8_t(std::min(255u, g + div255(dst[1] * k)));
    dst[2] = uint8_t(std::min(255u, b + div255(dst[2] * k)));
    dst[3] = uint8_t(std::min(255u, a + div255(dst[3] * k)));
}

inline unsigned toByte(float v) {
    // Interpolated colours can stray slightly past the ends of the byte range through float error,
    // so they are clamped as well as rounded.
    return v <= 0 ? 0u : v >= 255 ? 255u : unsigned(v + 0.5f);
}

} // namespace

Image SoftwareRenderer::render(const DrawList& list, const Stage& stage) {
    const Size frame = stage.getFrameSize();
    const int width = int(std::lround(frame.width)), height = int(std::lround(frame.height));
    // The game is drawn into its game area alone, so nothing of it reaches the bars.
    const Rect a = stage.getGameArea();
    // Edges are rounded separately and the far ones clamped from the near ones up, so the size
    // below cannot be negative even if the area lies outside the frame.
    const int left = std::clamp(int(std::lround(a.getMinX())), 0, width);
    const int top = std::clamp(int(std::lround(a.getMinY())), 0, height);
    const int right = std::clamp(int(std::lround(a.getMaxX())), left, width);
    const int bottom = std::clamp(int(std::lround(a.getMaxY())), top, height);
    Affine m = stage.designToPixelTransform();
    // Moves the origin to the game area's corner, because the area is rendered as an image of its
    // own and its bounds do the cropping.
    m.tx -= float(left);
    m.ty -= float(top);
    Image area = render(list, right - left, bottom - top, m);
    // With no bars the area already is the frame, which saves a second image and the copy.
    if (left == 0 && top == 0 && right == width && bottom == height) return area;
    Image whole(width, height, clear_);
    if (whole.empty()) return whole;
    for (int y = 0; y < area.height(); ++y)
        std::copy_n(area.data() + size_t(y) * size_t(area.width()) * 4, size_t(area.width()) * 4,
                    whole.data() + (size_t(top + y) * size_t(width) + size_t(left)) * 4);
    return whole;
}

Image SoftwareRenderer::render(const DrawList& list, int width, int height,
                               const Affine& designToPixel) {
    Image image(width, height, clear_);
    if (image.empty()) return image;
    // Points at a local, so it is valid only until this call returns and is reset below.
    target_ = &image;
    toPixel_ = designToPixel;
    clips_.clear();
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
        case DrawCommand::Kind::Triangles:
            // Between ClipBegin and ClipContent triangles shape the mask; after ClipContent they
            // are drawn in colour again.
            drawTriangles(cmd, list.vertices(), !clips_.empty() && !clips_.back().contentPhase);
            break;
        case DrawCommand::Kind::ClipBegin:
            beginClip(cmd.inverted);
            break;
        case DrawCommand::Kind::ClipContent:
            clipContent();
            break;
        case DrawCommand::Kind::ClipEnd:
            endClip();
            break;
        }
    }
    // Also drops levels that a list opened and did not close.
    clips_.clear();
    // The cache is keyed by texture address, so entries kept beyond this render could describe a
    // texture since changed or destroyed.
    premultiplied_.clear();
    target_ = nullptr;
    return image;
}

// Converts a texture on its first use in a render and returns the stored copy afterwards.
// Filtering needs premultiplied texels: otherwise the hidden colour of transparent texels would
// bleed into the edges of a shape.
const uint8_t* SoftwareRenderer::premultiplied(const Texture* tex) {
    auto it = premultiplied_.find(tex);
    if (it != premultiplied_.end()) return it->second.data();
    std::vector<uint8_t> px = tex->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Opaque texels would come out unchanged. At alpha 128 a channel of 200 becomes 100.
        if (a == 255) continue;
        px[i] = div255(px[i] * a);
        px[i + 1] = div255(px[i + 1] * a);
        px[i + 2] = div255(px[i + 2] * a);
    }
    return premultiplied_.emplace(tex, std::move(px)).first->second.data();
}

// ---- clipping ----

void SoftwareRenderer::beginClip(bool inverted) {
    ClipLevel& level = clips_.emplace_back();
    level.inverted = inverted;
    // The new level is already counted, so exactly kMaxClipDepth levels take effect. A deeper one
    // stays on the stack to keep begins and ends paired, but its mask triangles are dropped and
    // its content is clipped by the enclosing levels alone.
    level.ignored = clips_.size() > size_t(kMaxClipDepth);
    if (!level.ignored) level.stencil.assign(size_t(target_->width()) * target_->height(), 0);
}

void SoftwareRenderer::clipContent() {
    // A ClipContent without an open level, or a second one for the same level, does nothing.
    if (clips_.empty() || clips_.back().contentPhase) return;
    // The enclosing mask, looked up before this level starts to count.
    const uint8_t* outer = activeMask();
    ClipLevel& level = clips_.back();
    level.contentPhase = true;
    if (level.ignored) return;
    level.combined.resize(level.stencil.size());
    // An inverted clip keeps the pixels its mask triangles did not touch.
    const uint8_t want = level.inverted ? 0 : 1;
    // The enclosing mask is folded in here, so drawing tests one byte per pixel however deep the
    // nesting is.
    for (size_t i = 0; i < level.stencil.size(); ++i)
        level.combined[i] = uint8_t(level.stencil[i] == want && (!outer || outer[i]));
    // Nothing writes this stencil once contentPhase is set, so its memory is given back.
    level.stencil.clear();
    level.stencil.shrink_to_fit();
}

void SoftwareRenderer::endClip() {
    if (!clips_.empty()) clips_.pop_back();
}

const uint8_t* SoftwareRenderer::activeMask() const {
    // The innermost level that counts is enough, as its mask already includes the outer ones.
    // Levels still collecting their shape are passed over; null means no clipping.
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if (it->contentPhase && !it->ignored) return it->combined.data();
    return nullptr;
}

// ---- triangles ----

void SoftwareRenderer::drawTriangles(const DrawCommand& cmd, const std::vector<Vertex>& vertices,
                                     bool stencil) {
    if (stencil && clips_.back().ignored) return;
    Fill fill = Fill::Color;
    const Texture* tex = cmd.texture;
    // A mask is made from geometry alone: transparent texels of a textured triangle still count as
    // covered.
    if (stencil) {
        fill = Fill::Stencil;
    } else if (tex) {
        const auto& px = tex->pixels();
        if (tex->width() <= 0 || tex->height() <= 0 ||
            px.size() != size_t(tex->width()) * size_t(tex->height()) * 4)
            return; // undecodable: the loader has said so already
        fill = sampling_ == Sampling::Nearest ? Fill::TexNearest : Fill::TexBilinear;
    }
    // Widening before the addition keeps first + count from wrapping, and the range is cut to the
    // vertices present.
    const size_t end = std::min(vertices.size(), size_t(cmd.first) + cmd.count);
    // Leftover vertices are ignored: a count of 7 gives two triangles and one unused vertex.
    for (size_t i = cmd.first; i + 3 <= end; i += 3) {
        PixelVertex p[3];
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = vertices[i + size_t(k)];
            const Vec2 q = toPixel_.apply({v.x, v.y});
            p[k] = {q.x, q.y, v.u, v.v, v.color};
        }
        rasterise(p[0], p[1], p[2], fill, tex);
    }
}

void SoftwareRenderer::rasterise(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c,
                                 Fill fill, const Texture* tex) {
    const uint8_t* texels = tex ? premultiplied(tex) : nullptr;
    const int tw = tex ? tex->width() : 0, th = tex ? tex->height() : 0;
    // The fill is chosen once per triangle, so the pixel loops are compiled for each kind without
    // testing it.
    switch (fill) {
    case Fill::Stencil:
        rasteriseAs<Fill::Stencil>(a, b, c, texels, tw, th);
        break;
    case Fill::Color:
        rasteriseAs<Fill::Color>(a, b, c, texels, tw, th);
        break;
    case Fill::TexNearest:
        rasteriseAs<Fill::TexNearest>(a, b, c, texels, tw, th);
        break;
    case Fill::TexBilinear:
        rasteriseAs<Fill::TexBilinear>(a, b, c, texels, tw, th);
        break;
    }
}

// Fills one triangle row by row. Three integer edge functions give each row's covered span
// directly, and texture coordinates and colours are planes stepped across it.
template <SoftwareRenderer::Fill F>
void SoftwareRenderer::rasteriseAs(const PixelVertex& va, const PixelVertex& vb,
                                   const PixelVertex& vc, const uint8_t* texels, int tw, int th) {
    for (const PixelVertex* v : {&va, &vb, &vc})
        if (!std::isfinite(v->x) || !std::isfinite(v->y)) return;
    const PixelVertex* v0 = &va;
    const PixelVertex* v1 = &vb;
    const PixelVertex* v2 = &vc;
    int64_t x0 = toFixed(v0->x), y0 = toFixed(v0->y);
    int64_t x1 = toFixed(v1->x), y1 = toFixed(v1->y);
    int64_t x2 = toFixed(v2->x), y2 = toFixed(v2->y);
    int64_t area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    // Such a triangle covers nothing, and its area is a divisor below.
    if (area == 0) return;
    if (area < 0) {
        // Makes the winding uniform, so inside means non-negative for the three edges. The vertex
        // pointers are swapped with the coordinates to keep attributes matched to their corners.
        std::swap(v1, v2);
        std::swap(x1, x2);
        std::swap(y1, y2);
        area = -area;
    }

    const int W = target_->width(), H = target_->height();
    // The bounds take in pixels whose centres lie within the box. For x from 1.25 to 3.5, that is
    // 320 to 896, minX is ceil(192 / 256) = 1 and maxX is floor(768 / 256) = 3.
    const int64_t minX = std::max<int64_t>(0, ceilDiv(std::min({x0, x1, x2}) - kHalf));
    const int64_t maxX = std::min<int64_t>(W - 1, floorDiv(std::max({x0, x1, x2}) - kHalf));
    const int64_t minY = std::max<int64_t>(0, ceilDiv(std::min({y0, y1, y2}) - kHalf));
    const int64_t maxY = std::min<int64_t>(H - 1, floorDiv(std::max({y0, y1, y2}) - kHalf));
    if (minX > maxX || minY > maxY) return;

    // Edge i is the one opposite vertex i; its function is the area weight of vertex i.
    const int64_t ex[3] = {x2 - x1, x0 - x2, x1 - x0};
    const int64_t ey[3] = {y2 - y1, y0 - y2, y1 - y0};
    const int64_t ax[3] = {x1, x2, x0}, ay[3] = {y1, y2, y0};
    const int64_t px = minX * kOne + kHalf, py = minY * kOne + kHalf;
    int64_t row[3], stepX[3], stepY[3], bias[3];
    for (int i = 0; i < 3; ++i) {
        // Value at the centre of the first pixel in the box. Later values come from integer
        // additions, so coverage does not drift across a large triangle.
        row[i] = ex[i] * (py - ay[i]) - ey[i] * (px - ax[i]);
        stepX[i] = -ey[i] * kOne;
        stepY[i] = ex[i] * kOne;
        bias[i] = edgeBias(ex[i], ey[i]);
    }

    // Attributes are planes over the triangle: value at (minX, minY), change per pixel.
    const float inv = 1.0f / float(area);
    // The three edge values add up to area, so multiplied by inv they are the corner weights. The
    // bias is left out here, as it decides ownership of a centre and must not shift colours.
    auto plane = [&](float a0, float a1, float a2, float& at, float& dx, float& dy) {
        at = (float(row[0]) * a0 + float(row[1]) * a1 + float(row[2]) * a2) * inv;
        dx = (float(stepX[0]) * a0 + float(stepX[1]) * a1 + float(stepX[2]) * a2) * inv;
        dy = (float(stepY[0]) * a0 + float(stepY[1]) * a1 + float(stepY[2]) * a2) * inv;
    };
    enum { U, V, R, G, B, A, kAttrs };
    float at[kAttrs] = {}, dx[kAttrs] = {}, dy[kAttrs] = {};
    // One colour for the whole triangle (the usual case) needs no interpolation.
    const bool flat = va.color == vb.color && vb.color == vc.color;
    unsigned cr = va.color.r, cg = va.color.g, cb = va.color.b, ca = va.color.a;
    if constexpr (F != Fill::Stencil) {
        plane(v0->u, v1->u, v2->u, at[U], dx[U], dy[U]);
        plane(v0->v, v1->v, v2->v, at[V], dx[V], dy[V]);
        if (!flat) {
            plane(v0->color.r, v1->color.r, v2->color.r, at[R], dx[R], dy[R]);
            plane(v0->color.g, v1->color.g, v2->color.g, at[G], dx[G], dy[G]);
            plane(v0->color.b, v1->color.b, v2->color.b, at[B], dx[B], dy[B]);
            plane(v0->color.a, v1->color.a, v2->color.a, at[A], dx[A], dy[A]);
        }
    }

    // Mask triangles are not clipped while being collected; clipContent() applies the enclosing
    // mask afterwards.
    const uint8_t* mask = F == Fill::Stencil ? nullptr : activeMask();
    uint8_t* stencil = F == Fill::Stencil ? clips_.back().stencil.data() : nullptr;
    uint8_t* pixels = target_->data();
    const float fw = float(tw), fh = float(th);
    const int64_t width = maxX - minX;

    for (int64_t y = minY; y <= maxY; ++y) {
        // The row's covered span, solved from the three edge functions.
        int64_t k0 = 0, k1 = width;
        // Finds the k for which e + k * stepX stays non-negative. A rising edge sets the start,
        // rounded up: e = -300 with step 256 gives 2. A falling edge sets the end, rounded down: e
        // = 700 with step -256 gives 2.
        for (int i = 0; i < 3; ++i) {
            const int64_t e = row[i] + bias[i]; // >= 0 inside at k = 0
            if (stepX[i] > 0) {
                if (e < 0) k0 = std::max(k0, (-e + stepX[i] - 1) / stepX[i]);
            } else if (stepX[i] < 0) {
                if (e < 0)
                    k1 = -1;
                else
                    k1 = std::min(k1, e / -stepX[i]);
            } else if (e < 0) {
                // An edge parallel to the row with the row outside it: an end of -1 lies before
                // any start, so the loops below do not run.
                k1 = -1;
            }
        }
        const size_t rowStart = size_t(y) * size_t(W) + size_t(minX);
        if constexpr (F == Fill::Stencil) {
            for (int64_t k = k0; k <= k1; ++k)
                stencil[rowStart + size_t(k)] = 1;
        } else {
            // Texel coordinates step in 16.16 fixed point along the span.
            int64_t su = 0, sv = 0, dsu = 0, dsv = 0;
            if constexpr (F != Fill::Color) {
                auto fixed = [](float texels) {
                    // The clamp keeps extreme coordinates within what the integer conversion can
                    // hold.
                    return int64_t(std::clamp(texels, -1e6f, 1e6f) * 65536.0f);
                };
                // Computed afresh from the float planes for each row, so rounding of the
                // fixed-point step builds up along one span only.
                su = fixed((at[U] + dx[U] * float(k0)) * fw);
                sv = fixed((at[V] + dx[V] * float(k0)) * fh);
                dsu = fixed(dx[U] * fw);
                dsv = fixed(dx[V] * fh);
                if constexpr (F == Fill::TexBilinear) {
                    // Half a texel in 16.16. Coordinate 2.5, the centre of texel 2, becomes 2.0,
                    // so the fraction is the distance from that centre to the next.
                    su -= 32768; // sample between texel centres
                    sv -= 32768;
                }
            }
            // Opaque white changes nothing, so texels can be used without the multiplications.
            const bool plain = flat && cr == 255 && cg == 255 && cb == 255 && ca == 255;
            // Vertex colour as 16-bit factors: the colour with its alpha, and the alpha.
            unsigned mr = 0, mg = 0, mb = 0, ma = 0;
            auto factors = [&] {
                // 65025 is 255 * 255, so full colour and alpha give 65536, a factor of exactly
                // one. The largest product, 65025 * 65536 plus the rounding term, still fits 32
                // unsigned bits.
                mr = (cr * ca * 65536u + 32512u) / 65025u;
                mg = (cg * ca * 65536u + 32512u) / 65025u;
                mb = (cb * ca * 65536u + 32512u) / 65025u;
                ma = (ca * 65536u + 127u) / 255u;
            };
            if (flat) factors();
            for (int64_t k = k0; k <= k1; ++k, su += dsu, sv += dsv) {
                const size_t idx = rowStart + size_t(k);
                if (mask && !mask[idx]) continue;
                if (!flat) {
                    const float fk = float(k);
                    cr = toByte(at[R] + dx[R] * fk);
                    cg = toByte(at[G] + dx[G] * fk);
                    cb = toByte(at[B] + dx[B] * fk);
                    ca = toByte(at[A] + dx[A] * fk);
                    // Solid fills multiply colour by alpha themselves and do not use the factors.
                    if constexpr (F != Fill::Color) factors();
                }
                unsigned r, g, b, a;
                if constexpr (F == Fill::Color) {
                    r = div255(cr * ca);
                    g = div255(cg * ca);
                    b = div255(cb * ca);
                    a = ca;
                } else {
                    unsigned tr, tg, tb, ta; // premultiplied texel
                    if constexpr (F == Fill::TexNearest) {
                        // Coordinates outside the texture repeat its border texel; there is no
                        // wrapping.
                        const int tx = int(std::clamp<int64_t>(su >> 16, 0, tw - 1));
                        const int ty = int(std::clamp<int64_t>(sv >> 16, 0, th - 1));
                        const uint8_t* t = texels + (size_t(ty) * size_t(tw) + size_t(tx)) * 4;
                        tr = t[0], tg = t[1], tb = t[2], ta = t[3];
                    } else {
                        const int64_t ix = su >> 16, iy = sv >> 16;
                        // Seven bits of fraction on each axis make the four weights add up to 128
                        // * 128 = 16384, hence the shift by 14 and the rounding term 8192. With fx
                        // = 64 and fy = 0, the two upper texels weigh 8192 each, a plain average.
                        const unsigned fx = unsigned((su >> 9) & 127),
                                       fy = unsigned((sv >> 9) & 127);
                        const int64_t xa = std::clamp<int64_t>(ix, 0, tw - 1);
                        const int64_t xb = std::clamp<int64_t>(ix + 1, 0, tw - 1);
                        const int64_t ya = std::clamp<int64_t>(iy, 0, th - 1);
                        const int64_t yb = std::clamp<int64_t>(iy + 1, 0, th - 1);
                        const uint8_t* rowA = texels + size_t(ya) * size_t(tw) * 4;
                        const uint8_t* rowB = texels + size_t(yb) * size_t(tw) * 4;
                        const uint8_t* t00 = rowA + size_t(xa) * 4;
                        const uint8_t* t10 = rowA + size_t(xb) * 4;
                        const uint8_t* t01 = rowB + size_t(xa) * 4;
                        const uint8_t* t11 = rowB + size_t(xb) * 4;
                        const unsigned w00 = (128 - fx) * (128 - fy), w10 = fx * (128 - fy);
                        const unsigned w01 = (128 - fx) * fy, w11 = fx * fy;
                        auto mix = [&](int c) {
                            return (w00 * t00[c] + w10 * t10[c] + w01 * t01[c] + w11 * t11[c] +
                                    8192) >>
                                   14;
                        };
                        tr = mix(0), tg = mix(1), tb = mix(2), ta = mix(3);
                    }
                    if (plain) {
                        r = tr, g = tg, b = tb, a = ta;
                    } else {
                        // Alpha takes ma, while the colours take factors that already contain the
                        // vertex alpha, so the result stays premultiplied as blend() expects.
                        a = (ta * ma + 32768) >> 16;
                        r = (tr * mr + 32768) >> 16;
                        g = (tg * mg + 32768) >> 16;
                        b = (tb * mb + 32768) >> 16;
                    }
                }
                blend(pixels + idx * 4, r, g, b, a);
            }
        }
        for (int i = 0; i < 3; ++i)
            row[i] += stepY[i];
        // at follows the column minX, which is why the span code adds dx times the offset k.
        if constexpr (F != Fill::Stencil)
            for (int q = 0; q < kAttrs; ++q)
                at[q] += dy[q];
    }
}

} // namespace vf
