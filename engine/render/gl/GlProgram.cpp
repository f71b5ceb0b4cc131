/*
 * Builds a GL program from two shader sources and reports the driver's log when a step fails.
 * build() compiles both stages, links them and replaces id_ only once the link has succeeded, so a
 * failed rebuild leaves the earlier program in place.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace weave {

namespace {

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

// Returns 0 on failure with the log in `error`, and leaves `error` alone on success.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string why;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + why;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + why;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program, on the
    // failure path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(name) + " program: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations looked up in the old program do not carry over to the new one.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace weave
