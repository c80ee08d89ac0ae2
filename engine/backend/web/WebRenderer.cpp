#include "engine/backend/web/WebRenderer.h"

#include "engine/assets/Texture.h"
#include "engine/core/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

extern "C" {
int vf_gl_texture(int id, int width, int height, const uint8_t* rgba);
void vf_gl_release(int id);
int vf_gl_generation();
void vf_gl_frame(const void* vertices, int vertexCount, const int32_t* commands, int commandCount,
                 const float* designToClip, const int32_t* gameArea, int canvasWidth,
                 int canvasHeight);
}

namespace vf {

// The page reads vertices straight from the heap: x, y, u, v as floats, then r, g, b, a bytes.
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16);

namespace {
constexpr int kFieldsPerCommand = 5; // kind, inverted, texture id (0: none), first, count

WebRenderer* g_renderer = nullptr;

void releaseHandle(void* handle) {
    const int id = int(reinterpret_cast<intptr_t>(handle));
    if (g_renderer) g_renderer->forget(id);
    vf_gl_release(id);
}
} // namespace

WebRenderer::WebRenderer() {
    g_renderer = this;
    Texture::releaseBackendHandle = &releaseHandle;
}

WebRenderer::~WebRenderer() {
    Texture::releaseBackendHandle = nullptr;
    g_renderer = nullptr;
}

void WebRenderer::forget(int id) { uploaded_.erase(id); }

int WebRenderer::textureId(const Texture* texture) {
    if (!texture) return 0;
    int id = int(reinterpret_cast<intptr_t>(texture->backendHandle));
    // Known to this context: the usual case. A texture of a lost context is made again under
    // its id from the pixels the engine keeps.
    if (id && uploaded_.count(id)) return id;
    const std::vector<uint8_t>& pixels = texture->pixels();
    if (pixels.empty()) return 0;
    if (!id) id = nextTexture_++;
    if (!vf_gl_texture(id, texture->width(), texture->height(), pixels.data())) return 0;
    texture->backendHandle = reinterpret_cast<void*>(intptr_t(id));
    uploaded_.insert(id);
    return id;
}

void WebRenderer::draw(const DrawList& list, const Stage& stage, int canvasWidth,
                       int canvasHeight) {
    if (const int generation = vf_gl_generation(); generation != glGeneration_) {
        glGeneration_ = generation;
        uploaded_.clear();
    }
    commands_.clear();
    for (const DrawCommand& c : list.commands()) {
        commands_.push_back(int32_t(c.kind));
        commands_.push_back(c.inverted ? 1 : 0);
        commands_.push_back(textureId(c.texture));
        commands_.push_back(int32_t(c.first));
        commands_.push_back(int32_t(c.count));
    }
    // Design coordinates to pixels is the stage's mapping; pixels to clip space is the canvas.
    const Affine m = stage.designToPixelTransform();
    const float sx = 2.0f / float(canvasWidth), sy = -2.0f / float(canvasHeight);
    const float toClip[6] = {m.a * sx, m.b * sy, m.c * sx, m.d * sy, m.tx * sx - 1, m.ty * sy + 1};
    // Nothing of the game reaches the bars: the page cuts every draw to the game area.
    const Rect a = stage.getGameArea();
    const auto edge = [](float v, int limit) { return std::clamp(int(std::lround(v)), 0, limit); };
    const int left = edge(a.getMinX(), canvasWidth), right = edge(a.getMaxX(), canvasWidth);
    const int top = edge(a.getMinY(), canvasHeight), bottom = edge(a.getMaxY(), canvasHeight);
    const int32_t area[4] = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    vf_gl_frame(list.vertices().data(), int(list.vertices().size()), commands_.data(),
                int(commands_.size() / kFieldsPerCommand), toClip, area, canvasWidth, canvasHeight);
}

} // namespace vf
