#pragma once
// The renderer's shaders, GLSL ES 3.00 for OpenGL ES 3 and WebGL2 alike. Attribute
// locations are fixed here and relied on by the passes that feed them. The fog and sky
// curves match SceneLighting::fogAmount and skyBlend. Each is stripped of its comments and
// indentation as the program compiles (GlShaderText.h).

#include "engine/render/gl/GlShaderText.h"

namespace weave::glsl {

/// Meshes, one instance per renderer: rows of the model matrix, tint and emission. Made
/// twice (kFlatMesh...: with FLAT defined) for meshes whose triangles each have one normal
/// and one texel, lit in the vertex shader (the light is then the same at every pixel, and
/// only the fog is left to them), and without, for any other, lit per pixel.
inline constexpr char kMeshVertexBody[] = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform highp vec3 uEye;
#ifdef FLAT
// Declared as the fragment shader declares them: a uniform both use has one precision.
uniform highp vec3 uToSun;
uniform highp vec3 uSunColor;
uniform highp vec3 uAmbientSky;
uniform highp vec3 uAmbientGround;
uniform mediump int uUnlit;
uniform sampler2D uTexture;
#endif
// From the eye, for the fog: linear across a triangle like the world position, one
// subtraction a vertex instead of one a pixel.
out vec3 vFromEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
    vFromEye = world - uEye;
    // For a scaled rotation M = R S the normal matrix is M S^-2: divide by each axis' squared length.
    vec3 c0 = vec3(aModel0.x, aModel1.x, aModel2.x);
    vec3 c1 = vec3(aModel0.y, aModel1.y, aModel2.y);
    vec3 c2 = vec3(aModel0.z, aModel1.z, aModel2.z);
    vec3 n = aNormal / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-8));
    vNormal = c0 * n.x + c1 * n.y + c2 * n.z;
    vUv = aUv;
    vColor = aColor * aTint;
#ifdef FLAT
    vec4 albedo = textureLod(uTexture, aUv, 0.0) * vColor;
    if (uUnlit == 0) {
        vec3 normal = normalize(vNormal);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        albedo.rgb *= ambient + uSunColor * max(dot(normal, uToSun), 0.0);
    }
    vColor = albedo;
#endif
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";
inline constexpr const char* kMeshVertex = stripped<joined("#version 300 es", kMeshVertexBody)>;
inline constexpr const char* kFlatMeshVertex =
    stripped<joined("#version 300 es\n#define FLAT", kMeshVertexBody)>;

inline constexpr char kMeshFragmentBody[] = R"(
precision highp float;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform mediump int uUnlit;
in vec3 vFromEye;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
out vec4 outColor;
void main() {
#ifdef FLAT
    vec4 albedo = vColor;
    vec3 lit = albedo.rgb;
#else
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + uSunColor * max(dot(n, uToSun), 0.0));
#endif
    if (uUnlit != 0) {
        outColor = vec4(albedo.rgb + vEmission, albedo.a);
        return;
    }
    float fog = smoothstep(uFog.x, uFog.y, length(vFromEye));
    // Emission fades more slowly than the surface, so lamps glow through the fog.
    outColor = vec4(mix(lit, uFogColor, fog) + vEmission * (1.0 - 0.6 * fog), albedo.a);
}
)";
inline constexpr const char* kMeshFragment = stripped<joined("#version 300 es", kMeshFragmentBody)>;
inline constexpr const char* kFlatMeshFragment =
    stripped<joined("#version 300 es\n#define FLAT", kMeshFragmentBody)>;

/// The sky: the part of the screen above the horizon (SkyRegion, a strip of up to five
/// corners), blended by the elevation of each pixel's ray.
inline constexpr const char* kSkyVertex = stripped<R"(#version 300 es
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalfFov;
uniform vec2 uCorners[5];
out vec3 vRay;
void main() {
    vec2 p = uCorners[gl_VertexID];
    // Linear across the screen (every corner has w = 1), so interpolated exactly.
    vRay = uForward + uRight * (p.x * uTanHalfFov.x) + uUp * (p.y * uTanHalfFov.y);
    gl_Position = vec4(p, 1.0, 1.0);
}
)">;

inline constexpr const char* kSkyFragment = stripped<R"(#version 300 es
precision highp float;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uSpan;
in vec3 vRay;
out vec4 outColor;
void main() {
    float elevation = vRay.y * inversesqrt(dot(vRay, vRay));
    vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, uSpan, elevation));
    // A little noise keeps the long gradient from banding on 8-bit screens.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    outColor = vec4(sky + (noise - 0.5) / 255.0, 1.0);
}
)">;

/// Particles, trails and 3D text: world-space vertices streamed every frame.
inline constexpr const char* kEffectVertex = stripped<R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)">;

// Handles four looks, chosen by uKind for a whole draw. A fleck is solid to radius 0.45 and gone
// at 1, so the quad's corners, at about 1.41, are discarded. On a ribbon, halfway from core to
// edge, across = 0.5 keeps 1 - 0.125 = 0.875 of the alpha. For text, vEdge is the atlas value
// where the glyph's outline lies, and fwidth keeps the soft band about a pixel wide at any
// distance; its floor of 1/255 stops smoothstep from getting two equal edges.
inline constexpr const char* kEffectFragment = stripped<R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform sampler2D uFont;
uniform int uKind;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uFogOn;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vEdge;
out vec4 outColor;
void main() {
    vec4 c = vColor;
    if (uKind == 0) {          // textured quad
        c *= texture(uTexture, vUv);
    } else if (uKind == 1) {   // soft round fleck
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
    } else if (uKind == 2) {   // a ribbon of light: a hot core fading to soft edges
        float across = abs(vUv.y * 2.0 - 1.0);
        c.rgb = mix(c.rgb, vec3(1.0), 0.35 * (1.0 - across) * c.a);
        c.a *= 1.0 - across * across * across;
    } else {                   // text
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
        c.a *= smoothstep(vEdge - w, vEdge + w, d);
    }
    if (c.a <= 0.002) discard;
    vec3 rgb = c.rgb + uEmission;
    if (uFogOn != 0) rgb = mix(rgb, uFogColor, smoothstep(uFog.x, uFog.y, distance(vWorld, uEye)));
    outColor = vec4(rgb, c.a);
}
)">;

/// Screen UI in screen pixels: rounded shapes, sprites and glyphs in one stream.
inline constexpr const char* kUiVertex = stripped<R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)">;

/// Shapes and sprites: a rounded rectangle, flat or times its sprite.
inline constexpr const char* kUiFragment = stripped<R"(#version 300 es
precision highp float;
uniform sampler2D uSprite;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vParams;
out vec4 outColor;
void main() {
    vec4 c = vColor;
    if (int(vParams.y + 0.5) == 1) c *= texture(uSprite, vUv);
    // Signed distance to the rounded rectangle, in pixels; half a pixel of smoothing.
    float r = vParams.x;
    vec2 q = abs(vShape.xy) - (vShape.zw - vec2(r));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    c.a *= clamp(0.5 - dist / max(fwidth(dist), 1e-4), 0.0, 1.0);
    if (c.a <= 0.002) discard;
    outColor = c;
}
)">;

/// Glyphs of the font atlas's distance field; `vParams.x` is the edge's threshold.
inline constexpr const char* kUiTextFragment = stripped<R"(#version 300 es
precision highp float;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
out vec4 outColor;
void main() {
    vec4 c = vColor;
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    c.a *= smoothstep(vParams.x - w, vParams.x + w, d);
    if (c.a <= 0.002) discard;
    outColor = c;
}
)">;

/// The scene's texture brought into the window by one triangle over the screen, scaled by
/// the bilinear filter; the edge filter below shares its vertex shader.
inline constexpr const char* kPresentVertex = stripped<R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)">;

/// One tap. A program of its own, not a branch of the edge filter: a software rasterizer
/// runs both sides of a branch for every pixel, and this one covers the whole window.
inline constexpr const char* kPresentFragment = stripped<R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 outColor;
void main() {
    outColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)">;

/// Where the scene has no samples, its edges smoothed along their direction at the scene's
/// own size (a light FXAA). It runs at the scene's size, so the centre and its four diagonal
/// neighbours are whole texels: fetched as they are, without the bilinear filter's four reads
/// and weights, which a software rasterizer pays for in full on every pixel. Only the taps
/// along the edge fall between texels and are filtered.
inline constexpr const char* kEdgeFilterFragment = stripped<R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
uniform vec2 uTexel;
// The last texel's coordinates: neighbours clamp to the edge, as the sampler's wrap does.
uniform ivec2 uLast;
in vec2 vUv;
out vec4 outColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 lo = max(p - 1, ivec2(0));
    ivec2 hi = min(p + 1, uLast);
    vec3 m = texelFetch(uScene, p, 0).rgb;
    float lNW = luma(texelFetch(uScene, lo, 0).rgb);
    float lNE = luma(texelFetch(uScene, ivec2(hi.x, lo.y), 0).rgb);
    float lSW = luma(texelFetch(uScene, ivec2(lo.x, hi.y), 0).rgb);
    float lSE = luma(texelFetch(uScene, hi, 0).rgb);
    float lM = luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    // Flat or faint: no edge to smooth.
    if (lMax - lMin < max(0.0312, lMax * 0.125)) {
        outColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv - dir * 0.1667).rgb + texture(uScene, vUv + dir * 0.1667).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
    float lB = luma(b);
    outColor = vec4(lB < lMin || lB > lMax ? a : b, 1.0);
}
)">;

}  // namespace weave::glsl
