#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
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
#include "engine/render/Texture.h"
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
    FrameRest rest;
    /// What the UI draws with: in its own context when the surfaces are split, where it needs
    /// its own textures and font; else it shares the scene's.
    struct Ui {
        GlUiPass pass;
        GlTextureCache ownTextures;
        GLuint ownFont = 0;
        ~Ui() {
            if (ownFont) glDeleteTextures(1, &ownFont);
        }
    };
    std::unique_ptr<Ui> ui = std::make_unique<Ui>();
    GlRenderer::Surfaces surfaces;
    bool split = false;
    /// The scene surface's size, and what each surface shows (signatures).
    int sceneWidth = 0, sceneHeight = 0;
    uint64_t sceneShown = 0, uiShown = 0;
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
        // Each context's objects are deleted in it.
        use(true);
        ui.reset();
        use(false);
        if (fontTexture) glDeleteTextures(1, &fontTexture);
    }
    void use(bool uiSurface) {
        if (split) surfaces.use(uiSurface);
    }
    GlTextureCache& uiTextures() { return split ? ui->ownTextures : textures; }
    GLuint uiFont() const { return split ? ui->ownFont : fontTexture; }
    void uploadFont(GLuint& texture);
    /// One step of drawing every program in every state the frames use once, with each way
    /// of sampling a texture they are given, in targets of each kind the scene uses: a driver
    /// that compiles variants on first use (Mesa does) makes them a few at a time over the
    /// first frames, while the title is up, and no frame of play waits for one. False once
    /// all are done.
    bool warmUpStep();
    /// What each step draws: what a run needs from its first frame first (its meshes, effects
    /// and HUD with the samples the window starts with), then what the render scale may ask
    /// for later (no samples, the scene scaled). The last steps draw what the title's first
    /// frame drew already, so that a first scene of any kind leaves nothing out.
    enum class Warm { Sky, Swatches, Textured, Effects, MipmappedEffects, Ui, Resolve, ScaledResolve };
    struct WarmStep {
        int samples;
        Warm what;
    };
    static constexpr WarmStep kWarmUp[] = {{4, Warm::Swatches},
                                           {4, Warm::Textured},
                                           {4, Warm::Effects},
                                           {4, Warm::MipmappedEffects},
                                           {0, Warm::Ui},
                                           {0, Warm::Resolve},
                                           {0, Warm::Sky},
                                           {0, Warm::Swatches},
                                           {0, Warm::Textured},
                                           {0, Warm::Effects},
                                           {0, Warm::MipmappedEffects},
                                           {0, Warm::ScaledResolve},
                                           {4, Warm::ScaledResolve},
                                           {4, Warm::Sky},
                                           {4, Warm::Resolve}};
    static constexpr int kWarmUpSteps = static_cast<int>(std::size(kWarmUp));
    int warmUpsLeft = 0;
    uint64_t framesSeen = 0;
    /// A mesh of one swatch and one with a texture across it: each draws with its program.
    std::shared_ptr<Mesh> warmMeshes[2];
    /// Textures as the art makes them: with mipmaps, and without at a size that is no power
    /// of two (a screenshot); the white one stands for those without at such a size.
    std::shared_ptr<Texture> warmTextures[2];
    Camera* gather(World& world);
    void setUpCamera(GlFrame& frame, const Camera& camera, World& world);
    /// Builds on the CPU what the scene passes would send.
    void buildScene(GlFrame& frame, World& world, const Camera& camera);
    /// The camera and the buffers' sizes; and everything the frame draws.
    uint64_t viewSignature(const GlFrame& window, const GlFrame& scene, int samples) const;
    uint64_t sceneSignature(const GlFrame& scene, bool hasCamera) const;
    uint64_t uiSignature(const GlFrame& window);
    /// Draws the built scene at `frame`'s size, scaled into the window's `windowWidth` × `windowHeight`.
    void drawScene(GlFrame& frame, int windowWidth, int windowHeight, int samples);
    /// The scene's surface when split: the scene at its own size, or the plain colour.
    void drawSceneSurface(GlFrame& scene, bool hasCamera, int samples);
    void drawUi(GlFrame& window);
    /// The split surfaces read back and put together as the compositor does.
    bool readSplit(std::vector<uint8_t>& rgba);
    std::vector<uint8_t> sceneReadBack;
};

void GlRenderer::State::uploadFont(GLuint& texture) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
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
    const WarmStep step = kWarmUp[kWarmUpSteps - warmUpsLeft--];
    if (!warmMeshes[0]) {
        for (auto& mesh : warmMeshes) {
            mesh = std::make_shared<Mesh>();
            mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        }
        warmMeshes[1]->uvs = {{0, 0}, {1, 0}, {0, 1}};
        for (int k = 0; k < 2; ++k) {
            auto& t = warmTextures[k];
            t = std::make_shared<Texture>();
            t->width = t->height = k == 0 ? 2 : 3;
            t->rgba.assign(static_cast<size_t>(t->width * t->height) * 4, 255);
            t->mipmaps = k == 0;
        }
    }
    // The scene's own target, so that its programs are the ones warmed; the next frame
    // that draws makes it again at its own size. Sizes that are no powers of two, as a
    // window's are: the driver samples such a texture with a variant of its own.
    GlFrame frame;
    frame.width = frame.height = 3;
    frame.screen = {3, 3};
    const bool scaled = step.what == Warm::ScaledResolve;
    target.bind(frame.width, frame.height, scaled ? 5 : 3, scaled ? 5 : 3, step.samples);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    switch (step.what) {
        case Warm::Sky: meshPass.drawSky(frame, target.hasDepth()); break;
        case Warm::Swatches:
        case Warm::Textured:
            if (const GlMeshCache::Entry* entry = meshes.get(warmMeshes[step.what == Warm::Textured ? 1 : 0]))
                meshPass.warmUp(entry, frame, textures);
            break;
        case Warm::Effects: effectPass.warmUp(frame, fontTexture, textures); break;
        case Warm::MipmappedEffects:
            effectPass.warmUp(frame, fontTexture, textures, textures.get(warmTextures[0]));
            break;
        case Warm::Ui:
            // Into the window's back buffer, which the next drawn frame covers whole.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            ui->pass.warmUp(frame, fontTexture,
                            {textures.white(), textures.get(warmTextures[0]), textures.get(warmTextures[1])});
            break;
        case Warm::Resolve:
        case Warm::ScaledResolve: target.resolve(); break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (warmUpsLeft == 0) {
        for (auto& mesh : warmMeshes) mesh.reset();
        for (auto& texture : warmTextures) texture.reset();
    }
    return true;
#endif
}

// Rebuilds the draw lists and returns the main camera, or null when there is none. Hidden
// renderers, empty particle systems and trails without points are dropped here, so the passes
// never see them.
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

uint64_t GlRenderer::State::sceneSignature(const GlFrame& scene, bool hasCamera) const {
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
    return content.value();
}

uint64_t GlRenderer::State::uiSignature(const GlFrame& window) {
    FrameSignature content;
    content.addValue(window.width);
    content.addValue(window.height);
    content.addValue(window.screen);
    if (split) content.addValue(ui->ownTextures.uploads());
    ui->pass.sign(content);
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

void GlRenderer::State::drawSceneSurface(GlFrame& scene, bool hasCamera, int samples) {
    use(false);
    if (!hasCamera) {
        // No scene: the plain colour at whatever size the surface has.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (scene.width != sceneWidth || scene.height != sceneHeight) {
        sceneWidth = scene.width;
        sceneHeight = scene.height;
        surfaces.resizeScene(sceneWidth, sceneHeight);
    }
    drawScene(scene, sceneWidth, sceneHeight, samples);
}

void GlRenderer::State::drawUi(GlFrame& window) {
    use(true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width, window.height);
    if (split) {
        // Clear to nothing: the UI's blending then leaves premultiplied colour, which is
        // what the page's compositor lays over the scene.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ui->pass.draw(window, uiFont(), uiTextures());
}

bool GlRenderer::State::readSplit(std::vector<uint8_t>& rgba) {
    // Both read bottom row first, and are put together in that order.
    const int w = width, h = height, sw = std::max(1, sceneWidth), sh = std::max(1, sceneHeight);
    use(false);
    // Room for the window's size: the scene is never bigger, so a new render scale takes none.
    const size_t room = static_cast<size_t>(std::max(w, sw)) * static_cast<size_t>(std::max(h, sh)) * 4;
    if (sceneReadBack.size() < room) sceneReadBack.resize(room);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, sw, sh, GL_RGBA, GL_UNSIGNED_BYTE, sceneReadBack.data());
    bool ok = glGetError() == GL_NO_ERROR;
    use(true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ok = ok && glGetError() == GL_NO_ERROR;
    use(false);
    if (!ok) return false;
    // The scene scaled bilinearly from texel centres, as a texture unit scales it, and the
    // UI's premultiplied colour over it.
    const float fx = static_cast<float>(sw) / static_cast<float>(w),
                fy = static_cast<float>(sh) / static_cast<float>(h);
    auto texel = [&](int x, int y, int c) {
        return static_cast<float>(
            sceneReadBack[(static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)) * 4 +
                          static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        const float sy =
            std::clamp((static_cast<float>(y) + 0.5f) * fy - 0.5f, 0.0f, static_cast<float>(sh - 1));
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sh - 1);
        const float ty = sy - static_cast<float>(y0);
        for (int x = 0; x < w; ++x) {
            const float sx =
                std::clamp((static_cast<float>(x) + 0.5f) * fx - 0.5f, 0.0f, static_cast<float>(sw - 1));
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, sw - 1);
            const float tx = sx - static_cast<float>(x0);
            uint8_t* out =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            const float cover = 1.0f - static_cast<float>(out[3]) / 255.0f;
            for (int c = 0; c < 3; ++c) {
                const float top = texel(x0, y1, c) + (texel(x1, y1, c) - texel(x0, y1, c)) * tx;
                const float bottom = texel(x0, y0, c) + (texel(x1, y0, c) - texel(x0, y0, c)) * tx;
                const float under = bottom + (top - bottom) * ty;
                out[c] =
                    static_cast<uint8_t>(std::min(255.0f, static_cast<float>(out[c]) + under * cover + 0.5f));
            }
            out[3] = 255;
        }
    }
    return true;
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
        case 3: return s.ui->pass.init(error);
        case 4: return s.target.init(error);
        default: break;
    }
    use.reset();
    s.starts.reset();
    s.uploadFont(s.fontTexture);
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
    // 2. What the frame would send: the UI at the framebuffer's full size, then the scene at
    // its own scale (the scene's context is current from here, as it was when frames began).
    s.use(true);
    if (s.split) s.ui->ownTextures.prune();
    s.ui->pass.build(world, s.font, s.uiTextures());
    s.use(false);
    s.meshes.prune();
    s.textures.prune();
    GlFrame scene = frame;
    int samples = 0;
    if (camera) {
        // Only a frame that follows a drawn one measures what drawing costs.
        if (s.rest.drewLast()) s.scale.frame(world.time().unscaledDeltaTime, platform.targetFrameRate());
        s.scale.sceneSize(framebufferWidth, framebufferHeight, scene.width, scene.height);
        samples = s.scale.samples(framebufferWidth, framebufferHeight);
        s.buildScene(scene, world, *camera);
    }
    // 3. Drawn only when it shows something the screen does not.
    const uint64_t view = s.viewSignature(frame, scene, samples);
    FrameSignature sceneShown, content;
    sceneShown.addValue(view);
    sceneShown.addValue(s.sceneSignature(scene, camera != nullptr));
    const uint64_t uiShown = s.uiSignature(frame);
    content.addValue(sceneShown.value());
    content.addValue(uiShown);
    const bool forced = s.rest.invalid();
    const bool draw = s.rest.shouldDraw(view, content.value(), world.time().realtime);
    // The first frame is shown as soon as it can be; the variants come one step a frame after.
    if (s.framesSeen++ > 0) s.warmUpStep();
    if (!draw) return;
    s.drawn = true;
    if (s.split) {
        // Each surface keeps its picture until what it shows changes (or the whole is read).
        if (forced || sceneShown.value() != s.sceneShown) {
            s.drawSceneSurface(scene, camera != nullptr, samples);
            s.sceneShown = sceneShown.value();
        }
        if (forced || uiShown != s.uiShown) {
            s.drawUi(frame);
            s.uiShown = uiShown;
        }
        s.use(false);
        s.drawCalls = scene.drawCalls + frame.drawCalls;
        return;
    }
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
    s.drawUi(frame);
    s.drawCalls = frame.drawCalls;
}

bool GlRenderer::splitSurfaces(Surfaces surfaces, std::string& error) {
    State& s = *state_;
    if (!s.ready || s.split || !surfaces.use || !surfaces.resizeScene) return false;
    // The UI's programs, font and white built again in its own context; what it drew with
    // in the scene's goes there.
    surfaces.use(true);
    auto ui = std::make_unique<State::Ui>();
    bool built = ui->pass.init(error);
    // No error query: a round trip that would wait for the new context's first work.
    if (built) {
        s.uploadFont(ui->ownFont);
        ui->ownTextures.white();
    }
    if (!built) ui.reset();
    surfaces.use(false);
    if (!built) return false;
    s.ui = std::move(ui);
    s.surfaces = std::move(surfaces);
    s.split = true;
    // Both surfaces drawn whole on the next frame, the scene's sized anew.
    s.sceneWidth = s.sceneHeight = 0;
    s.rest.invalidate();
    return true;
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
    if (s.split) {
        if (!s.readSplit(rgba)) return false;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        if (glGetError() != GL_NO_ERROR) return false;
    }
    // GL reads bottom row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)));
    return true;
}

}  // namespace weave
