#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FrameRest.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScale.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlEffectPass.h"
#include "engine/render/gl/GlFrame.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/UiDrawList.h"

namespace weave {

namespace {
/// Behind the UI when the scene has no main camera.
constexpr Color kNoCameraColor{0.06f, 0.07f, 0.1f, 1};
/// The programs the passes build, as startPrograms() asks for them: in the order they build
/// them. One left out is compiled when its pass builds it.
constexpr const char* kPrograms[][2] = {
    {glsl::kMeshVertex, glsl::kMeshFragment},       {glsl::kFlatMeshVertex, glsl::kFlatMeshFragment},
    {glsl::kSkyVertex, glsl::kSkyFragment},         {glsl::kEffectVertex, glsl::kEffectFragment},
    {glsl::kUiVertex, glsl::kUiFragment},           {glsl::kUiVertex, glsl::kUiTextFragment},
    {glsl::kPresentVertex, glsl::kPresentFragment}, {glsl::kPresentVertex, glsl::kEdgeFilterFragment},
};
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
    FrameRest rest;
    std::unique_ptr<GlProgramStarts> starts;
    int drawCalls = 0;
    bool drawn = false;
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
    /// One step of drawing every program in every state the frames use once, into small
    /// targets of each kind the scene uses: a driver that compiles variants on first use
    /// (Mesa does) makes them a few at a time over the first frames, while the title is up,
    /// and no frame of play waits for one. False once all are done.
    bool warmUpStep();
    static constexpr int kWarmUpSteps = 6;
    int warmUpsLeft = 0;
    uint64_t framesSeen = 0;
    std::unique_ptr<GlSceneTarget> warmTarget;
    /// A mesh of one swatch and one with a texture across it: each draws with its program.
    std::shared_ptr<Mesh> warmMeshes[2];
    Camera* gather(World& world);
    void setUpCamera(GlFrame& frame, const Camera& camera, World& world);
    /// Builds on the CPU what the scene passes would send.
    void buildScene(GlFrame& frame, World& world, const Camera& camera);
    /// The camera and the buffers' sizes; and everything the frame draws.
    uint64_t viewSignature(const GlFrame& window, const GlFrame& scene, int samples) const;
    uint64_t contentSignature(const GlFrame& scene, bool hasCamera) const;
    /// Draws the built scene at `frame`'s size, scaled into the window's `windowWidth` × `windowHeight`.
    void drawScene(GlFrame& frame, int windowWidth, int windowHeight, int samples);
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

bool GlRenderer::State::warmUpStep() {
#ifdef __EMSCRIPTEN__
    // The page never warms up (a browser compiles its variants in its GPU process): left out
    // of the build a phone downloads.
    return false;
#else
    if (warmUpsLeft <= 0) return false;
    // Samples first: the window's scene starts with them where they are cheap.
    const int samples = warmUpsLeft > kWarmUpSteps / 2 ? 4 : 0;
    const int part = warmUpsLeft-- % 3;
    if (!warmTarget) {
        warmTarget = std::make_unique<GlSceneTarget>();
        std::string error;
        if (!warmTarget->init(error)) {
            warmUpsLeft = 0;
            warmTarget.reset();
            return false;
        }
        for (auto& mesh : warmMeshes) {
            mesh = std::make_shared<Mesh>();
            mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        }
        warmMeshes[1]->uvs = {{0, 0}, {1, 0}, {0, 1}};
    }
    GlFrame frame;
    frame.width = frame.height = 4;
    frame.screen = {8, 8};
    warmTarget->bind(frame.width, frame.height, 8, 8, samples);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (part == 2) {
        meshPass.drawSky(frame, true);
        for (const auto& mesh : warmMeshes)
            if (const GlMeshCache::Entry* entry = meshes.get(mesh)) meshPass.warmUp(entry, frame, textures);
    } else if (part == 1) {
        effectPass.warmUp(frame, fontTexture, textures);
    } else {
        // Into the window's back buffer, which the next drawn frame covers whole.
        warmTarget->resolve();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (warmUpsLeft == 0) {
        warmTarget.reset();
        for (auto& mesh : warmMeshes) mesh.reset();
    }
    return true;
#endif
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

void GlRenderer::State::buildScene(GlFrame& frame, World& world, const Camera& camera) {
    setUpCamera(frame, camera, world);
    meshPass.prepare(renderers, frame, meshes, textures);
    effectPass.build(frame, particles, trails, labels, font, textures);
}

uint64_t GlRenderer::State::viewSignature(const GlFrame& window, const GlFrame& scene, int samples) const {
    FrameSignature view;
    view.addValue(window.width);
    view.addValue(window.height);
    view.addValue(window.screen);
    view.addValue(scene.width);
    view.addValue(scene.height);
    view.addValue(samples);
    view.addValue(scene.viewProjection);
    return view.value();
}

uint64_t GlRenderer::State::contentSignature(const GlFrame& scene, bool hasCamera) const {
    FrameSignature content;
    content.addValue(meshes.uploads());
    content.addValue(textures.uploads());
    if (hasCamera) {
        const SceneLighting& l = scene.lighting;
        for (const Color* c : {&l.skyTop, &l.skyHorizon, &l.sunColor, &l.ambientSky, &l.ambientGround})
            content.addValue(*c);
        content.addValue(l.toSun);
        content.addValue(Vec3{l.skySpan, l.fogStart, l.fogEnd});
        meshPass.sign(content);
        effectPass.sign(content);
    }
    uiPass.sign(content);
    return content.value();
}

void GlRenderer::State::drawScene(GlFrame& frame, int windowWidth, int windowHeight, int samples) {
    target.bind(frame.width, frame.height, windowWidth, windowHeight, samples);
    const Color& sky = frame.lighting.skyHorizon;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshPass.upload();
    const bool skyLast = target.hasDepth();
    if (!skyLast) meshPass.drawSky(frame, false);
    meshPass.drawOpaque(frame, textures);
    if (skyLast) meshPass.drawSky(frame, true);
    meshPass.drawTransparent(frame, textures);
    effectPass.draw(frame, fontTexture, textures);
    frame.drawCalls += target.resolve();
    glViewport(0, 0, windowWidth, windowHeight);
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::startPrograms(bool canPoll) {
    state_->starts = std::make_unique<GlProgramStarts>(canPoll);
    for (const auto& sources : kPrograms) state_->starts->start(sources[0], sources[1]);
    state_->starts->flush();
}

bool GlRenderer::programsDone() const { return !state_->starts || state_->starts->done(); }

bool GlRenderer::initStep(int step, std::string& error, bool warmUp) {
    State& s = *state_;
    // A pass's first question about its programs waits for them: one pass a step.
    std::optional<GlProgramStarts::Use> use;
    if (s.starts) use.emplace(*s.starts);
    switch (step) {
        case 0: return DefaultFont::load(s.font, error);
        case 1: return s.meshPass.init(error);
        case 2: return s.effectPass.init(error);
        case 3: return s.uiPass.init(error);
        case 4: return s.target.init(error);
        default: break;
    }
    use.reset();
    s.starts.reset();
    s.uploadFont();
    s.textures.white();
    s.warmUpsLeft = warmUp ? State::kWarmUpSteps : 0;
    GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(problem) + " while setting up";
        return false;
    }
    s.ready = true;
    return true;
}

bool GlRenderer::init(std::string& error, bool warmUp) {
    for (int step = 0; step < kInitSteps; ++step)
        if (!initStep(step, error, warmUp)) return false;
    return true;
}

void GlRenderer::uploadAhead(World& world) {
    State& s = *state_;
    if (!s.ready) return;
    for (MeshRenderer* r : world.enabled<MeshRenderer>()) {
        const Material* material = r->drawnMaterial();
        if (!r->visible || !material || !s.meshes.get(r->mesh)) continue;
        s.textures.get(material->mainTexture);
    }
}

void GlRenderer::draw(World& world, int framebufferWidth, int framebufferHeight) {
    State& s = *state_;
    s.drawCalls = 0;
    s.drawn = false;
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
    // 2. What the frame would send: the scene at its own scale, then the UI.
    GlFrame scene = frame;
    int samples = 0;
    if (camera) {
        // Only a frame that follows a drawn one measures what drawing costs.
        if (s.rest.drewLast()) s.scale.frame(world.time().unscaledDeltaTime, platform.targetFrameRate());
        s.scale.sceneSize(framebufferWidth, framebufferHeight, scene.width, scene.height);
        samples = s.scale.samples(framebufferWidth, framebufferHeight);
        s.buildScene(scene, world, *camera);
    }
    s.uiPass.build(world, s.font, s.textures);
    // 3. Drawn only when it shows something the screen does not.
    const bool draw = s.rest.shouldDraw(s.viewSignature(frame, scene, samples),
                                        s.contentSignature(scene, camera != nullptr), world.time().realtime);
    // The first frame is shown as soon as it can be; the variants come one step a frame after.
    if (s.framesSeen++ > 0) s.warmUpStep();
    if (!draw) return;
    s.drawn = true;
    if (camera) {
        s.drawScene(scene, framebufferWidth, framebufferHeight, samples);
        frame.drawCalls = scene.drawCalls;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, framebufferWidth, framebufferHeight);
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // 4. The UI on top, at the framebuffer's full size.
    s.uiPass.draw(frame, s.fontTexture, s.textures);
    s.drawCalls = frame.drawCalls;
}

int GlRenderer::lastDrawCalls() const { return state_->drawCalls; }

RenderScale& GlRenderer::renderScale() { return state_->scale; }

FrameRest& GlRenderer::rest() { return state_->rest; }

bool GlRenderer::lastFrameDrawn() const { return state_->drawn; }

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
