#pragma once
// A linked shader program; compile and link errors come back as text with the stage named.
//
// A browser compiles and links in its GPU process: asking for the result (a link status, a
// uniform's location) makes the page wait until that is done. GlProgramStarts asks for the
// compiles and links of a set of programs at once and waits for nothing; while it is in use,
// build() of the same two sources takes the started program and only asks how its link
// went, by when the driver has long finished it.

#include <GLES3/gl3.h>

#include <string>
#include <vector>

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

/// Programs compiled and linked ahead of the passes that build them.
class GlProgramStarts {
public:
    /// `canPoll`: the driver says whether a program is done without waiting for it
    /// (KHR_parallel_shader_compile, enabled).
    explicit GlProgramStarts(bool canPoll = false) : canPoll_(canPoll) {}
    ~GlProgramStarts();
    GlProgramStarts(const GlProgramStarts&) = delete;
    GlProgramStarts& operator=(const GlProgramStarts&) = delete;

    /// Asks for the program's compile and link; returns at once.
    void start(const char* vertexSource, const char* fragmentSource);
    /// Sends what was asked to the driver, with a fence behind it.
    void flush();
    /// Whether the driver has finished every started program, as far as it can tell without
    /// waiting: their completion where it tells it, else its passing the fence.
    bool done() const;

    /// While one is alive, build() looks among `starts` first.
    class Use {
    public:
        explicit Use(GlProgramStarts& starts);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        GlProgramStarts* previous_;
    };

private:
    friend class GlProgram;
    struct Started {
        const char* vertexSource;
        const char* fragmentSource;
        GLuint vertex, fragment, program;
    };
    /// The started program of these sources, handed over once; {} when none.
    Started take(const char* vertexSource, const char* fragmentSource);

    std::vector<Started> started_;
    bool canPoll_;
    GLsync fence_ = nullptr;
};

}  // namespace weave
