#pragma once

namespace engine::render::gl::shaders {

// Every mesh draw is instanced: each instance brings its model matrix, that matrix's normal matrix and
// its material colour, so the copies of one mesh in one material are one draw call.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    // Images are stored top row first; mesh coordinates have v growing upwards.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aTint * aColor;
    gl_Position = uViewProjection * world;
}
)";

// Built once per number of directional lights, which LIGHT_COUNT (0-4) is defined to after the version line:
// looping over a uniform count cost a software rasteriser a fifth of its frame, a constant loop unrolls.
inline constexpr int kMaxLights = 4;
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, end, on
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    if (uUnlit) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        // Slightly wrapped diffuse keeps the shadowed sides soft rather than black.
        float d = dot(n, -uLightDirection[i]);
        light += uLightColor[i] * clamp((d + 0.15) / 1.15, 0.0, 1.0);
    }
    vec3 color = base.rgb * light;
    // Soft shoulder: light colours keep their shading instead of clipping to flat white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f * f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Full-screen triangle; the sky colour follows the height of the view direction.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), which covers the whole screen. Each
// pixel is taken back to the far plane to find its view direction. Both branches give uHorizon at
// dir.y = 0, so there is no seam; the top colour is reached at 0.65 and the ground colour at -0.3.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.65, dir.y), 0.8))
                              : mix(uHorizon, uGround, smoothstep(0.0, 0.3, -dir.y));
    fragColor = vec4(color, 1.0);
}
)";

// Shadow blobs and particles: world-space quads with a soft round falloff.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// r is 0 in the middle of the quad and 1 at the middle of its edges, so the corners are
// transparent. With uSoftness 0.5 the sprite is solid up to r = 0.5 and half faded at 0.75.
// uSoftness must be above 0, since smoothstep is undefined for equal edges.
inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform float uSoftness;
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(1.0 - uSoftness, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Rectangles and glyphs in frame-buffer pixels; rounded corners through a signed distance.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape; // half width, half height, corner radius
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// d is the distance in pixels to the rounded outline, negative inside, and the clamp turns it into
// an edge one pixel wide. For half sizes 50 and 20 with radius 8, the point (50, 0) gives d = 0
// and half alpha, while the corner (50, 20) gives about 3.3 and vanishes. A radius of 0 skips this
// and leaves the edges hard.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

// Full-screen triangle averaging the samples of the multisampled frame: the resolve onto the window and
// into the image that is read back.
inline constexpr const char* kResolveVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Texels are fetched at the output pixel's own coordinates, so the target must line up with the
// frame one to one; nothing is scaled. uSamples must be at least 1 and no more than the texture
// holds. With 4 samples, one white and three black, the result is a quarter grey.
inline constexpr const char* kResolveFragment = R"(#version 330 core
uniform sampler2DMS uFrame;
uniform int uSamples;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) {
        sum += texelFetch(uFrame, p, i);
    }
    fragColor = sum / float(uSamples);
}
)";

}  // namespace engine::render::gl::shaders
