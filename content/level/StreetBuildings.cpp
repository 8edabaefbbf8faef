#include "StreetBuildings.h"

#include "MeshParts.h"

#include <content/screens/UiPalette.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace doorzone::content {

namespace {

using engine::render::Color;
using engine::render::MeshData;
using engine::render::Rgba;
namespace Shapes = engine::render::Shapes;
namespace Palette = UiKit::Palette;

const Color kFrame = Rgba(250, 248, 240);
const Color kWindow = Rgba(110, 158, 206);
const Color kShopGlass = Rgba(62, 92, 124);
// Drawn curtains and blinds, so rows of windows are not all alike.
const Color kCurtains[] = {Rgba(236, 196, 120), Rgba(214, 132, 118), Rgba(170, 200, 160)};

const Color kWalls[] = {Rgba(244, 214, 160), Rgba(176, 214, 236), Rgba(240, 180, 170), Rgba(206, 232, 180),
                        Rgba(196, 104, 82),  Rgba(236, 232, 222), Rgba(226, 196, 150)};
const Color kRoofs[] = {Rgba(196, 90, 70), Rgba(80, 96, 130), Rgba(120, 78, 70), Rgba(90, 120, 80)};
// The interface's accents, so shop signs, awnings and doors match the buttons over them.
const Color kAccents[] = {Palette::kCoral, Palette::kMint, Palette::kSky, Palette::kSun, Palette::kOrange};

template <std::size_t N>
Color Pick(const Color (&colors)[N], int i) {
    return colors[static_cast<std::size_t>(i) % N];
}

Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

// The front wall: points on it are given as height over the ground, distance along it from its middle and
// how far they stand out of it toward the road.
struct Front {
    Front(glm::vec3 footprint, glm::vec3 extent)
        : base(footprint),
          size(extent),
          side(footprint.x > 0.0f ? -1.0f : 1.0f),
          face(footprint.x + side * extent.x * 0.5f) {}

    glm::vec3 At(float y, float z, float out) const { return {face + side * out, base.y + y, base.z + z}; }

    glm::vec3 base;
    glm::vec3 size;
    float side;  // the front looks toward +x for 1
    float face;
};

// Flat panels on the front cost two triangles each where a box would cost twelve; the software rasteriser
// pays for every triangle of every chunk in view.
void Panel(MeshData& m, const Front& f, float y, float z, float width, float height, Color color,
           float out = 0.02f) {
    m.Append(Shapes::Plane(height, width), content::At(f.At(y, z, out), {0.0f, 0.0f, -90.0f * f.side}),
             color);
}

// Glass catches the sky toward its top.
void Glass(MeshData& m, const Front& f, float y, float z, float width, float height, Color color,
           float out = 0.04f) {
    const std::size_t first = m.vertices.size();
    Panel(m, f, y, z, width, height, color, out);
    for (std::size_t i = first; i < m.vertices.size(); ++i) {
        if (m.vertices[i].position.y > f.base.y + y) {
            m.vertices[i].color = Mix(color, Rgba(220, 236, 250), 0.45f);
        }
    }
}

// `proud` sets it out from the wall, as on a bay.
void Window(MeshData& m, const Front& f, float y, float z, float width, float height, bool sill = true,
            float proud = 0.0f) {
    Panel(m, f, y, z, width + 0.2f, height + 0.2f, kFrame, proud + 0.02f);
    // Which windows have their curtains drawn follows from where they are, the same in every build.
    const long spot = std::lround(y * 3.0f + (f.base.z + z) * 7.0f + f.base.x);
    const int pick = static_cast<int>(((spot % 7) + 7) % 7);
    Glass(m, f, y, z, width, height, pick < 3 ? kCurtains[pick] : kWindow, proud + 0.04f);
    Panel(m, f, y, z, 0.07f, height, kFrame, proud + 0.05f);
    Panel(m, f, y + height * 0.2f, z, width, 0.06f, kFrame, proud + 0.05f);
    if (sill) {
        Box(m, f.At(y - height * 0.5f - 0.13f, z, proud + 0.08f), {0.16f, 0.08f, width + 0.35f}, kFrame);
    }
}

void Door(MeshData& m, const Front& f, float z, float width, float height, Color color) {
    Panel(m, f, height * 0.5f + 0.05f, z, width + 0.22f, height + 0.12f, kFrame);
    Panel(m, f, height * 0.5f, z, width, height, color, 0.04f);
    Panel(m, f, height * 0.72f, z, width * 0.6f, height * 0.28f, Shade(color, 0.8f), 0.05f);
    Panel(m, f, height * 0.5f, z + width * 0.33f, 0.08f, 0.08f, Palette::kGold, 0.06f);
    Box(m, f.At(0.06f, z, 0.2f), {0.4f, 0.12f, width + 0.5f}, Rgba(200, 196, 188));
}

// A flat roof's rim, proud of the walls.
void Cornice(MeshData& m, const Front& f, float height, Color color) {
    Box(m, {f.base.x, f.base.y + height - 0.15f, f.base.z}, {f.size.x + 0.3f, 0.3f, f.size.z + 0.3f}, color);
}

void Walls(MeshData& m, const Front& f, float height, Color wall) {
    Box(m, {f.base.x, f.base.y + height * 0.5f, f.base.z}, {f.size.x, height, f.size.z}, wall);
    Panel(m, f, 0.3f, 0.0f, f.size.z, 0.6f, Shade(wall, 0.72f));
}

// Rows of windows above `fromY`, a storey (`storey` high) apart, keeping clear of the cornice.
void UpperWindows(MeshData& m, const Front& f, float fromY, float storey, float width, float height) {
    const float spacing = 2.2f;
    const int columns = std::max(1, static_cast<int>((f.size.z - 1.0f) / spacing));
    const float first = -spacing * static_cast<float>(columns - 1) * 0.5f;
    for (float y = fromY; y + height * 0.5f < f.size.y - 0.5f; y += storey) {
        for (int c = 0; c < columns; ++c) {
            Window(m, f, y, first + spacing * static_cast<float>(c), width, height);
        }
    }
}

void Shop(MeshData& m, const Front& f, int variant) {
    const Color wall = Pick(kWalls, variant);
    const Color accent = Pick(kAccents, variant);
    Walls(m, f, f.size.y, wall);
    Cornice(m, f, f.size.y, Shade(wall, 0.8f));
    // The shop window runs from one end to the door at the other.
    const float halfZ = f.size.z * 0.5f;
    const float doorZ = halfZ - 1.3f;
    const float windowFrom = -halfZ + 0.6f;
    const float windowTo = doorZ - 0.9f;
    const float windowZ = (windowFrom + windowTo) * 0.5f;
    const float windowWidth = windowTo - windowFrom;
    Panel(m, f, 1.65f, windowZ, windowWidth + 0.24f, 2.3f, Palette::kPanel);
    Glass(m, f, 1.75f, windowZ, windowWidth, 1.9f, kShopGlass);
    for (float z = windowFrom + 2.2f; z < windowTo - 0.5f; z += 2.2f) {
        Panel(m, f, 1.75f, z, 0.08f, 1.9f, Palette::kPanel, 0.05f);
    }
    Panel(m, f, 1.2f, doorZ, 1.2f, 2.4f, Palette::kPanel);
    Glass(m, f, 1.15f, doorZ, 1.0f, 2.2f, kShopGlass);
    Panel(m, f, 1.1f, doorZ, 0.9f, 0.07f, Palette::kGold, 0.06f);
    // The sign band over the whole front, its lettering in light blocks.
    Box(m, f.At(3.15f, 0.0f, 0.08f), {0.16f, 0.6f, f.size.z - 0.3f}, Palette::kPanel);
    const int letters = std::clamp(static_cast<int>(f.size.z * 0.45f), 3, 6);
    for (int i = 0; i < letters; ++i) {
        const float z = (static_cast<float>(i) - static_cast<float>(letters - 1) * 0.5f) * 0.55f;
        Panel(m, f, 3.15f, z, 0.36f, i % 2 == 0 ? 0.34f : 0.28f, i == 0 ? accent : kFrame, 0.17f);
    }
    // The awning slopes out and down over the shop window, striped in the accent and white.
    const float tilt = -17.0f * f.side;
    const float reach = 1.3f;
    const glm::vec3 middle = f.At(2.62f, windowZ, reach * 0.5f);
    Box(m, middle, {reach + 0.05f, 0.05f, windowWidth + 0.3f}, accent, {0.0f, 0.0f, tilt});
    const float stripe = 0.5f;
    const int stripes = static_cast<int>((windowWidth + 0.3f) / (stripe * 2.0f));
    for (int i = 0; i < stripes; ++i) {
        const float z =
            windowZ + (static_cast<float>(i) - static_cast<float>(stripes - 1) * 0.5f) * stripe * 2.0f;
        m.Append(Shapes::Plane(reach + 0.05f, stripe),
                 content::At(middle + glm::vec3(0.0f, 0.03f, z - windowZ), {0.0f, 0.0f, tilt}), kFrame);
    }
    Panel(m, f, 2.33f, windowZ, windowWidth + 0.3f, 0.22f, accent, reach + 0.02f);
    UpperWindows(m, f, 4.8f, 2.5f, 1.0f, 1.3f);
}

void Terrace(MeshData& m, const Front& row, int variant) {
    const int units = std::max(1, static_cast<int>(std::lround(row.size.z / 4.6f)));
    const float length = row.size.z / static_cast<float>(units);
    const Color roof = Pick(kRoofs, variant);
    for (int u = 0; u < units; ++u) {
        const float height = row.size.y + (u % 2 == 0 ? 0.0f : 0.5f);
        const glm::vec3 base{row.base.x, row.base.y,
                             row.base.z - row.size.z * 0.5f + length * (static_cast<float>(u) + 0.5f)};
        const Front f(base, {row.size.x, height, length});
        const Color wall = Pick(kWalls, variant + u * 3);
        Walls(m, f, height, wall);
        // A pitched roof, its ridge along the street: a box on its edge, flattened; its lower half is
        // inside the walls and its corners are the eaves.
        const float diagonal = (row.size.x + 0.6f) / std::sqrt(2.0f);
        m.Append(Shapes::Box({diagonal, diagonal, length + 0.04f}),
                 glm::translate(glm::mat4(1.0f), base + glm::vec3(0.0f, height, 0.0f)) *
                     glm::scale(glm::mat4(1.0f), {1.0f, 0.5f, 1.0f}) * content::At({}, {0.0f, 0.0f, 45.0f}),
                 Shade(roof, u % 2 == 0 ? 1.0f : 0.88f));
        Box(m, base + glm::vec3(f.side * 0.8f, height + 1.5f, length * 0.5f - 0.7f), {0.5f, 1.4f, 0.7f},
            Rgba(150, 80, 62));
        // The door at one end, a bay window beside it, two windows over them.
        const float doorZ = -length * 0.5f + 1.0f;
        Door(m, f, doorZ, 0.95f, 2.1f, Pick(kAccents, variant + u));
        Glass(m, f, 2.42f, doorZ, 0.95f, 0.3f, kWindow);
        const float bayZ = doorZ + 2.1f;
        Box(m, f.At(1.3f, bayZ, 0.22f), {0.44f, 1.9f, 1.9f}, Mix(wall, kFrame, 0.5f));
        Window(m, f, 1.45f, bayZ, 1.5f, 1.2f, false, 0.44f);
        for (const float z : {doorZ, bayZ}) {
            Window(m, f, 4.0f, z, 0.9f, 1.2f);
        }
    }
}

void Flats(MeshData& m, const Front& f, int variant) {
    const Color wall = Pick(kWalls, variant);
    const Color trim = Shade(wall, 0.78f);
    const Color railing = Mix(Pick(kAccents, variant), kFrame, 0.25f);
    Walls(m, f, f.size.y, wall);
    Cornice(m, f, f.size.y, trim);
    Box(m, {f.base.x - f.side * 1.0f, f.base.y + f.size.y + 0.8f, f.base.z}, {f.size.x * 0.4f, 1.6f, 3.0f},
        trim);
    // The entrance in the middle under a canopy.
    Panel(m, f, 1.25f, 0.0f, 2.3f, 2.5f, Palette::kPanel);
    Glass(m, f, 1.2f, 0.0f, 2.0f, 2.3f, kShopGlass);
    Panel(m, f, 1.2f, 0.0f, 0.07f, 2.3f, Palette::kPanel, 0.05f);
    Box(m, f.At(2.75f, 0.0f, 0.5f), {1.0f, 0.12f, 3.0f}, trim);
    const float storey = 2.8f;
    const float spacing = 2.6f;
    const int columns = std::max(1, static_cast<int>((f.size.z - 1.0f) / spacing));
    const float first = -spacing * static_cast<float>(columns - 1) * 0.5f;
    for (int c = 0; c < columns; ++c) {
        const float z = first + spacing * static_cast<float>(c);
        if (std::abs(z) > 1.8f) {
            Window(m, f, 1.5f, z, 1.2f, 1.3f);
        }
    }
    for (float floor = 3.2f; floor + storey < f.size.y; floor += storey) {
        // A band marks each floor.
        Panel(m, f, floor, 0.0f, f.size.z, 0.14f, trim);
        for (int c = 0; c < columns; ++c) {
            const float z = first + spacing * static_cast<float>(c);
            if (c % 2 == 1) {
                Window(m, f, floor + 1.45f, z, 1.2f, 1.3f, false);
                continue;
            }
            // A balcony: its door, the slab and the railing's front.
            Panel(m, f, floor + 1.15f, z, 1.2f, 2.2f, kFrame);
            Glass(m, f, floor + 1.1f, z, 1.0f, 2.0f, kWindow);
            Box(m, f.At(floor + 0.06f, z, 0.55f), {1.1f, 0.12f, 2.1f}, trim);
            Panel(m, f, floor + 0.55f, z, 2.1f, 0.85f, railing, 1.1f);
        }
    }
}

void House(MeshData& m, const Front& f, int variant) {
    const Color wall = Pick(kWalls, variant);
    const Color roof = Pick(kRoofs, variant);
    Walls(m, f, f.size.y, wall);
    Box(m, {f.base.x, f.base.y + f.size.y + 0.2f, f.base.z}, {f.size.x + 0.4f, 0.4f, f.size.z + 0.4f}, roof);
    Door(m, f, 0.0f, 1.2f, 2.0f, Rgba(120, 70, 50));
    Box(m, f.At(2.45f, 0.0f, 0.6f), {1.2f, 0.08f, 2.0f}, roof, {0.0f, 0.0f, f.side * -12.0f});
    for (float y = 1.6f; y < f.size.y - 0.8f; y += 2.2f) {
        for (float z = -f.size.z * 0.5f + 1.2f; z < f.size.z * 0.5f - 0.8f; z += 2.0f) {
            if (y < 2.5f && std::abs(z) < 1.4f) {
                continue;  // the door stands there
            }
            Window(m, f, y, z, 1.0f, 1.1f);
        }
    }
}

}  // namespace

void StreetBuilding(MeshData& m, BuildingStyle style, glm::vec3 base, glm::vec3 size, int variant) {
    const Front front(base, size);
    switch (style) {
        case BuildingStyle::Shop:
            Shop(m, front, variant);
            break;
        case BuildingStyle::Terrace:
            Terrace(m, front, variant);
            break;
        case BuildingStyle::Flats:
            Flats(m, front, variant);
            break;
        case BuildingStyle::House:
            House(m, front, variant);
            break;
    }
}

}  // namespace doorzone::content
