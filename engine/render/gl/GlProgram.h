#pragma once
// A linked shader program; compile and link errors come back as text with the stage named.

#include <GLES3/gl3.h>

#include <string>

namespace weave {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    /// -1 when the program has no such uniform (or the compiler removed it).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace weave
