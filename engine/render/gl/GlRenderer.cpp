#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScale.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlEffectPass.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/UiDrawList.h"

namespace weave {

namespace {
/// Behind the UI when the scene has no main camera.
constexpr Color kNoCameraColor{0.06f, 0.07f, 0.1f, 1};
}  // namespace

struct GlRenderer::State {
    bool ready = false;
    FontAtlas font;
    GLuint fontTexture = 0;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlSceneTarget target;
    RenderScale scale;
    GlMeshPass meshPass;
    GlEffectPass effectPass;
    GlUiPass uiPass;
    int drawCalls = 0;
    int width = 0, height = 0;
    // What the frame draws, gathered from the world's lists of enabled components.
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<const Label3D*> labels;

    ~State() {
        if (fontTexture) glDeleteTextures(1, &fontTexture);
    }
    void uploadFont();
    Camera* gather(World& world);
    void setUpCamera(GlFrame& frame, const Camera& camera, World& world);
    /// Draws the scene at `frame`'s size, scaled into the window's `windowWidth` × `windowHeight`.
    void drawScene(GlFrame& frame, World& world, const Camera& camera, int windowWidth, int windowHeight);
};

void GlRenderer::State::uploadFont() {
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Camera* GlRenderer::State::gather(World& world) {
    renderers.clear();
    particles.clear();
    trails.clear();
    for (MeshRenderer* r : world.enabled<MeshRenderer>())
        if (r->visible) renderers.push_back(r);
    for (ParticleSystem* p : world.enabled<ParticleSystem>())
        if (p->particleCount() > 0) particles.push_back(p);
    for (TrailRenderer* t : world.enabled<TrailRenderer>())
        if (t->pointCount() > 0) trails.push_back(t);
    UiDrawList::collect3D(world, labels);
    return Camera::main(world);
}

void GlRenderer::State::setUpCamera(GlFrame& frame, const Camera& camera, World& world) {
    float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    const float fov = camera.verticalFieldOfView(aspect);
    Mat4 projection = Mat4::perspective(fov, aspect, camera.nearClip, camera.farClip);
    // The view offset moves the picture in clip space: x' = x + 2 dx w.
    Mat4 shift;
    shift.m[12] = 2.0f * camera.viewOffset.x;
    shift.m[13] = 2.0f * camera.viewOffset.y;
    frame.viewProjection = shift * projection * camera.viewMatrix();
    const Transform& t = camera.transform();
    frame.eye = t.position();
    frame.right = t.right();
    frame.up = t.up();
    frame.forward = t.forward();
    float tanY = std::tan(fov * kDeg2Rad * 0.5f);
    frame.tanHalfFov = {tanY * aspect, tanY};
    frame.lighting = SceneLighting::resolve(world, camera);
}

void GlRenderer::State::drawScene(GlFrame& frame, World& world, const Camera& camera, int windowWidth,
                                  int windowHeight) {
    target.bind(frame.width, frame.height, windowWidth, windowHeight,
                scale.samples(windowWidth, windowHeight));
    setUpCamera(frame, camera, world);
    const Color& sky = frame.lighting.skyHorizon;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshPass.drawSky(frame);
    meshPass.prepare(renderers, frame, meshes, textures);
    meshPass.drawOpaque(frame, textures);
    meshPass.drawTransparent(frame, textures);
    effectPass.draw(frame, particles, trails, labels, font, fontTexture, textures);
    target.resolve();
    glViewport(0, 0, windowWidth, windowHeight);
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) {
    State& s = *state_;
    if (!DefaultFont::load(s.font, error)) return false;
    if (!s.meshPass.init(error) || !s.effectPass.init(error) || !s.uiPass.init(error)) return false;
    s.uploadFont();
    s.textures.white();
    GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(problem) + " while setting up";
        return false;
    }
    s.ready = true;
    return true;
}

void GlRenderer::draw(World& world, int framebufferWidth, int framebufferHeight) {
    State& s = *state_;
    s.drawCalls = 0;
    if (!s.ready || framebufferWidth <= 0 || framebufferHeight <= 0) return;
    // 1. The frame's camera, lists and caches.
    GlFrame frame;
    frame.width = s.width = framebufferWidth;
    frame.height = s.height = framebufferHeight;
    Platform& platform = world.platform();
    bool hasScreen = platform.screenWidth() > 0 && platform.screenHeight() > 0;
    frame.screen =
        hasScreen
            ? Vec2{static_cast<float>(platform.screenWidth()), static_cast<float>(platform.screenHeight())}
            : Vec2{static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight)};
    Camera* camera = s.gather(world);
    s.meshes.prune();
    s.textures.prune();
    // 2. The scene at its own scale, or a plain background without a camera.
    if (camera) {
        s.scale.frame(world.time().unscaledDeltaTime, platform.targetFrameRate());
        GlFrame scene = frame;
        s.scale.sceneSize(framebufferWidth, framebufferHeight, scene.width, scene.height);
        s.drawScene(scene, world, *camera, framebufferWidth, framebufferHeight);
        frame.drawCalls = scene.drawCalls;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebufferWidth, framebufferHeight);
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // 3. The UI on top.
    s.uiPass.draw(frame, world, s.font, s.fontTexture, s.textures);
    s.drawCalls = frame.drawCalls;
}

int GlRenderer::lastDrawCalls() const { return state_->drawCalls; }

RenderScale& GlRenderer::renderScale() { return state_->scale; }

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    State& s = *state_;
    if (!s.ready || s.width <= 0 || s.height <= 0) return false;
    width = s.width;
    height = s.height;
    size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)));
    return true;
}

}  // namespace weave
