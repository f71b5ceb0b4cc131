#include "engine/render/gl/GlProgram.h"

#include <cstring>

namespace weave {

namespace {

/// KHR_parallel_shader_compile's question: has the driver finished this program?
constexpr GLenum kCompletionStatus = 0x91B1;

/// The starts build() looks among; set only for the span of a GlProgramStarts::Use.
GlProgramStarts* inUse = nullptr;

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and may be 0. At least one zeroed character is
    // kept, so the result is a valid, possibly empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool compiled(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

/// Compiles both stages and links them, asking nothing of the driver.
void startProgram(GLuint& vertex, GLuint& fragment, GLuint& program, const char* vertexSource,
                  const char* fragmentSource) {
    vertex = compile(GL_VERTEX_SHADER, vertexSource);
    fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
}

void deleteAll(GLuint vertex, GLuint fragment, GLuint program) {
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    GlProgramStarts::Started s{};
    if (inUse) s = inUse->take(vertexSource, fragmentSource);
    if (!s.program) startProgram(s.vertex, s.fragment, s.program, vertexSource, fragmentSource);
    // The first question: it waits for the link, and a failed link is explained by its stage.
    GLint ok = GL_FALSE;
    glGetProgramiv(s.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (!compiled(s.vertex))
            error = std::string(name) + " vertex shader: " + infoLog(s.vertex, false);
        else if (!compiled(s.fragment))
            error = std::string(name) + " fragment shader: " + infoLog(s.fragment, false);
        else
            error = std::string(name) + " program: " + infoLog(s.program, true);
        deleteAll(s.vertex, s.fragment, s.program);
        return false;
    }
    // Linked programs keep what they need; the shaders go with them.
    glDeleteShader(s.vertex);
    glDeleteShader(s.fragment);
    if (id_) glDeleteProgram(id_);
    id_ = s.program;
    return true;
}

GlProgramStarts::~GlProgramStarts() {
    for (const Started& s : started_) deleteAll(s.vertex, s.fragment, s.program);
    if (fence_) glDeleteSync(fence_);
}

void GlProgramStarts::flush() {
    // A driver that tells each program's completion needs no fence.
    if (!canPoll_ && !fence_) fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

void GlProgramStarts::start(const char* vertexSource, const char* fragmentSource) {
    Started s{vertexSource, fragmentSource, 0, 0, 0};
    startProgram(s.vertex, s.fragment, s.program, vertexSource, fragmentSource);
    started_.push_back(s);
}

bool GlProgramStarts::done() const {
    // A browser answers this one at once, from what it last heard between tasks.
    if (!canPoll_) return !fence_ || glClientWaitSync(fence_, 0, 0) != GL_TIMEOUT_EXPIRED;
    for (const Started& s : started_) {
        GLint finished = GL_TRUE;
        glGetProgramiv(s.program, kCompletionStatus, &finished);
        if (finished != GL_TRUE) return false;
    }
    return true;
}

GlProgramStarts::Started GlProgramStarts::take(const char* vertexSource, const char* fragmentSource) {
    for (auto it = started_.begin(); it != started_.end(); ++it)
        if (std::strcmp(it->vertexSource, vertexSource) == 0 &&
            std::strcmp(it->fragmentSource, fragmentSource) == 0) {
            Started s = *it;
            started_.erase(it);
            return s;
        }
    return {};
}

GlProgramStarts::Use::Use(GlProgramStarts& starts) : previous_(inUse) { inUse = &starts; }

GlProgramStarts::Use::~Use() { inUse = previous_; }

}  // namespace weave
