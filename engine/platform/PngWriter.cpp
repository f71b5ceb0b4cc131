#include "engine/platform/PngWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The encoder's working memory comes from one block kept between images: a screenshot at a
// game over must not go to the heap once the block has room for images of its size. The
// block is carved front to back and emptied after each image; the newest piece can grow or
// be given back in place (the encoder's buffers mostly grow at the end). What does not fit
// comes from malloc, and the block is then enlarged for the next image.
struct EncoderMemory {
    std::vector<std::max_align_t> block;
    size_t used = 0;
    /// Start of the newest piece, for growing or returning it in place.
    size_t last = 0;
    /// The most of the block in use at once, and what went to malloc, for this image.
    size_t peak = 0, overflow = 0;

    static constexpr size_t kAlign = alignof(std::max_align_t);
    static size_t rounded(size_t bytes) {
        return (std::max<size_t>(bytes, 1) + kAlign - 1) / kAlign * kAlign;
    }

    std::byte* base() { return reinterpret_cast<std::byte*>(block.data()); }
    size_t capacity() const { return block.size() * sizeof(std::max_align_t); }
    bool owns(const void* p) {
        auto* b = static_cast<const std::byte*>(p);
        return p && b >= base() && b < base() + capacity();
    }
    bool isLast(const void* p) { return owns(p) && static_cast<const std::byte*>(p) == base() + last; }
    void carved(size_t end) {
        used = end;
        peak = std::max(peak, used);
    }

    void* allocate(size_t bytes) {
        const size_t size = rounded(bytes);
        if (capacity() - used < size) {
            overflow += size;
            return std::malloc(bytes);
        }
        last = used;
        carved(used + size);
        return base() + last;
    }
    void release(void* p) {
        if (!owns(p))
            std::free(p);
        else if (isLast(p))
            used = last;
    }
    void* resize(void* p, size_t oldBytes, size_t newBytes) {
        if (!p) return allocate(newBytes);
        const size_t size = rounded(newBytes);
        if (isLast(p) && capacity() - last >= size) {
            carved(last + size);
            return p;
        }
        if (!owns(p) && capacity() - used < size) {
            overflow += size;
            return std::realloc(p, newBytes);
        }
        void* moved = allocate(newBytes);
        if (moved) std::memcpy(moved, p, std::min(oldBytes, newBytes));
        release(p);
        return moved;
    }
    /// Empties the block, enlarged first when the last image did not fit in it. The room
    /// beyond what it took is for busier pictures of the same size, which compress worse.
    void reset() {
        const size_t need = peak + overflow;
        if (need > capacity()) {
            const size_t room = need + need / 8 + 4096;
            block.resize((room + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
        }
        used = last = peak = overflow = 0;
    }
};

EncoderMemory& encoderMemory() {
    static EncoderMemory memory;
    return memory;
}

}  // namespace

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STBIW_MALLOC(bytes) encoderMemory().allocate(bytes)
#define STBIW_REALLOC_SIZED(p, oldBytes, newBytes) encoderMemory().resize(p, oldBytes, newBytes)
#define STBIW_FREE(p) encoderMemory().release(p)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/platform/FileOps.h"

namespace weave {

namespace {
struct FileTarget {
    const std::string& path;
    bool written = false;
};

/// The encoder hands over the whole file at once: it is put in place like any saved file,
/// so a link planted at the name is replaced, never written through.
void replaceWithBytes(void* context, void* data, int size) {
    auto* target = static_cast<FileTarget*>(context);
    int err = 0;
    target->written = replaceFile(target->path, data, static_cast<size_t>(size), false, err);
}
}  // namespace

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    FileTarget target{path};
    const bool encoded = stbi_write_png_to_func(replaceWithBytes, &target, width, height, 4, rgba, width * 4);
    encoderMemory().reset();
    return encoded && target.written;
}

void reservePngMemory(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // One encoding of a blank image of that size, thrown away: the block keeps its room.
    std::vector<uint8_t> blank(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(blank.data(), width * 4, width, height, 4, &len);
    STBIW_FREE(png);
    encoderMemory().reset();
}

}  // namespace weave
