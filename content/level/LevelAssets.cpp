/*
 * Builds the level's meshes in code, from coloured boxes, cylinders, spheres and wedges appended
 * to a MeshData. The functions in the unnamed namespace each shape one object around its own
 * origin, and LevelAssets::Build turns their results into named meshes held in one shared set. The
 * digit glyphs stay as raw MeshData, because Label joins them into a new mesh for each number;
 * Build must therefore have run before Label is called. Along the road +z is forward, and sizes
 * shared with other code come from LevelDesign.h and RiderPose.h.
 */
#include "LevelAssets.h"
#include "MeshParts.h"
#include "RiderPose.h"
#include "StreetBuildings.h"

#include <content/level/LevelDesign.h>

#include <engine/render/MeshData.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace doorzone::content {

namespace {

using engine::render::Color;
using engine::render::MeshData;
using engine::render::Rgba;
namespace Shapes = engine::render::Shapes;
namespace d = design;

// These colours end up in the vertices, so one mesh can carry many of them. Parts that need a
// shade of the same colour multiply it by a factor instead of naming a new one.
const Color kAsphalt = Rgba(96, 99, 108);
const Color kLine = Rgba(246, 246, 240);
const Color kKerb = Rgba(205, 205, 200);
const Color kPavement = Rgba(214, 196, 172);
const Color kGrass = Rgba(118, 190, 92);
const Color kTrunk = Rgba(120, 84, 56);
const Color kLeaves = Rgba(74, 160, 70);
const Color kGlass = Rgba(46, 58, 78);
const Color kTyre = Rgba(34, 34, 38);
const Color kHub = Rgba(190, 192, 198);
const Color kSkin = Rgba(241, 194, 160);

// Darkens what stands on the ground toward its foot, as the light there is shut out: the side faces of
// everything within `height` of `groundY` (faces looking up or down are floors and roofs and keep their
// colour).
void BakeGroundOcclusion(MeshData& m, float groundY, float height, float darkest) {
    // Works on the vertices already in the mesh, so it has to come after the last part is
    // appended, and a second call would darken the same faces again. The fall-off is only as fine
    // as a part's vertices.
    for (auto& v : m.vertices) {
        // A limit of 0.7 skips faces lying within about 45 degrees of level.
        if (std::abs(v.normal.y) > 0.7f) {
            continue;
        }
        // `height` must not be zero. Anything below groundY counts as being at the foot, anything
        // above the band as fully lit.
        const float t = std::clamp((v.position.y - groundY) / height, 0.0f, 1.0f);
        // The curve t * (2 - t) rises fast and flattens at the top, so the shading ends without a
        // visible edge. With darkest 0.6 the factor is 0.6 at the foot, 0.9 halfway up and 1 at
        // `height`.
        const float k = darkest + (1.0f - darkest) * t * (2.0f - t);
        v.color = Shade(v.color, k);
    }
}

// A wheel turning about x.
void Wheel(MeshData& m, glm::vec3 center, float radius, float width, Color tyre, Color hub) {
    // The cylinder's axis is y, so a quarter turn about z lays it along x. The hub is 0.02 wider
    // than the tyre and stands 0.01 proud on each side; at equal width the two end faces would lie
    // in one plane and flicker.
    m.Append(Shapes::Cylinder(radius, width, 20), At(center, {0.0f, 0.0f, 90.0f}), tyre);
    m.Append(Shapes::Cylinder(radius * 0.45f, width + 0.02f, 12), At(center, {0.0f, 0.0f, 90.0f}), hub);
}

// `base` is the point on the ground under the trunk. At scale 1 the trunk reaches 1.8 and the main
// ball spans 1.35 to 3.65, so the trunk's top is buried in the leaves.
void Tree(MeshData& m, glm::vec3 base, float scale) {
    m.Append(Shapes::Cylinder(0.16f * scale, 1.8f * scale, 8), At(base + glm::vec3(0.0f, 0.9f * scale, 0.0f)),
             kTrunk);
    m.Append(Shapes::Sphere(1.15f * scale, 12, 8), At(base + glm::vec3(0.0f, 2.5f * scale, 0.0f)), kLeaves);
    // Lighter tufts on the sunny side break the ball's outline.
    m.Append(Shapes::Sphere(0.7f * scale, 10, 6),
             At(base + glm::vec3(0.45f * scale, 3.2f * scale, 0.3f * scale)),
             kLeaves * Color(1.15f, 1.12f, 1.1f, 1.0f));
    m.Append(Shapes::Sphere(0.6f * scale, 10, 6),
             At(base + glm::vec3(-0.5f * scale, 2.9f * scale, -0.4f * scale)),
             kLeaves * Color(0.9f, 0.92f, 0.9f, 1.0f));
    // A round grate of darker earth where the trunk meets the pavement.
    m.Append(Shapes::Cylinder(0.5f * scale, 0.03f, 12), At(base + glm::vec3(0.0f, 0.015f, 0.0f)),
             Rgba(110, 92, 72));
}

// A bench facing the road and a bin beside it, on the pavement.
void BenchAndBin(MeshData& m, glm::vec3 base) {
    // Points from the bench to the road, which runs along x = 0: a bench at positive x gets -1.
    // The backrest uses -side and so stands on the edge away from the road.
    const float side = base.x > 0.0f ? -1.0f : 1.0f;
    const Color wood = Rgba(176, 112, 64);
    const Color iron = Rgba(60, 64, 72);
    for (const float dz : {-0.7f, 0.7f}) {
        Box(m, base + glm::vec3(0.0f, 0.22f, dz), {0.5f, 0.44f, 0.08f}, iron);
    }
    Box(m, base + glm::vec3(0.0f, 0.46f, 0.0f), {0.5f, 0.06f, 1.7f}, wood);
    Box(m, base + glm::vec3(-side * 0.24f, 0.75f, 0.0f), {0.06f, 0.36f, 1.7f}, wood,
        {0.0f, 0.0f, side * 10.0f});
    // The seat ends 0.85 from the bench's middle and the bin's rim starts at 1.4 - 0.27 = 1.13,
    // which leaves a gap between them.
    const glm::vec3 bin = base + glm::vec3(0.0f, 0.0f, 1.4f);
    m.Append(Shapes::Cylinder(0.24f, 0.8f, 12), At(bin + glm::vec3(0.0f, 0.4f, 0.0f)), Rgba(50, 120, 90));
    m.Append(Shapes::Cylinder(0.27f, 0.06f, 12), At(bin + glm::vec3(0.0f, 0.82f, 0.0f)), iron);
}

void Lamp(MeshData& m, glm::vec3 base) {
    const Color pole = Rgba(70, 76, 86);
    m.Append(Shapes::Cylinder(0.14f, 0.5f, 8), At(base + glm::vec3(0.0f, 0.25f, 0.0f)), pole);
    m.Append(Shapes::Cylinder(0.07f, 4.2f, 8), At(base + glm::vec3(0.0f, 2.1f, 0.0f)), pole);
    // The arm reaches toward the road from either pavement. It is 1.1 long with its middle 0.5
    // out, so its inner end still overlaps the pole, and the head hangs 0.9 out, at the arm's far
    // end.
    const float toward = base.x > 0.0f ? -0.5f : 0.5f;
    Box(m, base + glm::vec3(toward, 4.2f, 0.0f), {1.1f, 0.12f, 0.3f}, pole);
    Box(m, base + glm::vec3(toward * 1.8f, 4.16f, 0.0f), {0.5f, 0.1f, 0.4f}, pole);
    // The pale panel is smaller than the head and sits just under it, so it shows mainly from
    // below.
    Box(m, base + glm::vec3(toward * 1.8f, 4.08f, 0.0f), {0.4f, 0.08f, 0.34f}, Rgba(255, 240, 190));
}

// Dashes 3 long at a pitch of 6. The positions are written out and do not follow kChunkLength, so
// a change of the chunk's length needs a new list here.
void CentreDashes(MeshData& m, bool skipZebra) {
    for (const float z : {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f}) {
        // A dash and the crossing each reach 1.5 from their middles, so centres nearer than 3
        // would overlap; 3.5 also keeps at least 0.5 of bare road between them.
        if (skipZebra && std::abs(z - d::kZebraZ) < 3.5f) {
            continue;
        }
        // The road's surface is at y = 0. The paint runs from 0.002 to 0.022, clear of the
        // asphalt, so the two do not fight for the same depth.
        Box(m, {0.0f, 0.012f, z}, {0.16f, 0.02f, 3.0f}, kLine);
    }
}

void Zebra(MeshData& m) {
    // Stripes 0.55 wide at a pitch of 1.1 leave gaps as wide as the stripes.
    for (float x = -d::kRoadHalfWidth + 0.6f; x < d::kRoadHalfWidth - 0.3f; x += 1.1f) {
        Box(m, {x, 0.012f, d::kZebraZ}, {0.55f, 0.02f, 3.0f}, kLine);
    }
    for (const float side : {-1.0f, 1.0f}) {
        // Belisha-style posts on the pavement.
        const glm::vec3 base{side * (d::kRoadHalfWidth + 0.8f), 0.16f, d::kZebraZ - 1.8f};
        // `base` starts at 0.16, the top of the pavement that RoadBase lays. The post is 2.6 high
        // from there, and the ball of radius 0.22 at 2.7 covers its end.
        m.Append(Shapes::Cylinder(0.06f, 2.6f, 8), At(base + glm::vec3(0.0f, 1.3f, 0.0f)), kLine);
        m.Append(Shapes::Sphere(0.22f, 12, 8), At(base + glm::vec3(0.0f, 2.7f, 0.0f)), Rgba(255, 168, 40));
    }
}

MeshData RoadBase() {
    MeshData m;
    const float half = d::kChunkLength * 0.5f;
    const float len = d::kChunkLength;
    Box(m, {0.0f, -0.05f, 0.0f}, {d::kRoadHalfWidth * 2.0f, 0.1f, len}, kAsphalt);
    for (const float side : {-1.0f, 1.0f}) {
        // Half the kerb's width of 0.24 is added, so its inner face meets the road's edge. The
        // pavement and the grass are placed the same way, each starting where the strip before it
        // ends.
        const float kerbX = side * (d::kRoadHalfWidth + 0.12f);
        Box(m, {kerbX, 0.09f, 0.0f}, {0.24f, 0.18f, len}, kKerb);
        const float paveX = side * (d::kRoadHalfWidth + 0.24f + d::kPavementWidth * 0.5f);
        Box(m, {paveX, 0.08f, 0.0f}, {d::kPavementWidth, 0.16f, len}, kPavement);
        // Paving joints.
        for (float z = -half + 2.0f; z < half; z += 2.0f) {
            Box(m, {paveX, 0.162f, z}, {d::kPavementWidth, 0.004f, 0.05f}, Rgba(188, 170, 148));
        }
        const float grassX = side * (d::kRoadHalfWidth + 0.24f + d::kPavementWidth + 6.0f);
        Box(m, {grassX, 0.02f, 0.0f}, {12.0f, 0.04f, len}, kGrass);
        // The line between the parking lane and the riding lanes.
        Box(m, {side * 2.9f, 0.012f, 0.0f}, {0.12f, 0.02f, len}, kLine);
        // Bay ends of the parking lane.
        for (const float z : {-13.5f, -4.5f, 4.5f, 13.5f}) {
            Box(m, {side * 4.35f, 0.012f, z}, {2.9f, 0.02f, 0.1f}, kLine);
        }
    }
    // A low band, as only the kerb and the pavement rise here. The kerb's foot gets 0.75; its top
    // edge at 0.18 gives t = 0.6 and so 0.75 + 0.25 * 0.84 = 0.96.
    BakeGroundOcclusion(m, 0.0f, 0.3f, 0.75f);
    return m;
}

// What stands on or is painted over RoadBase, one mesh per kind. Kinds 0 to 2 have their own cases
// and any other value gets the last layout, which Build uses as kind 3.
MeshData RoadLayout(int kind) {
    MeshData m;
    // Build repeats this test to fill layoutHasZebra. Change both together, or the flag will no
    // longer tell which meshes have a crossing.
    const bool zebra = kind == 1 || kind == 3;
    CentreDashes(m, zebra);
    if (zebra) {
        Zebra(m);
    }
    const float verge = d::kRoadHalfWidth + 0.24f + d::kPavementWidth + 1.4f;
    using enum BuildingStyle;
    for (const float side : {-1.0f, 1.0f}) {
        // Each layout's two sides differ, and a style's colours differ from layout to layout.
        const int v = kind * 2 + (side > 0.0f ? 1 : 0);
        const float houseX = side * (verge + 6.5f);
        switch (kind) {
            case 0:
                Tree(m, {side * verge, 0.0f, -9.0f}, 1.0f);
                Tree(m, {side * verge, 0.0f, 5.0f}, 1.15f);
                // The two sides swap their styles: the shop stands at z = -5 on the left and at z
                // = 8.5 on the right, with the terrace in the other place. Height goes with the
                // style, so the size has to switch on the same test.
                StreetBuilding(m, side < 0.0f ? Shop : Terrace, {houseX, 0.0f, -5.0f},
                               {8.0f, side < 0.0f ? 9.8f : 6.5f, 11.0f}, v);
                StreetBuilding(m, side < 0.0f ? Terrace : Shop, {houseX, 0.0f, 8.5f},
                               {8.0f, side < 0.0f ? 6.5f : 12.3f, 9.0f}, v + 3);
                BenchAndBin(m, {side * (d::kRoadHalfWidth + 2.2f), 0.16f, -3.0f});
                break;
            case 1:
                Lamp(m, {side * (d::kRoadHalfWidth + 0.6f), 0.16f, 6.0f});
                Tree(m, {side * verge, 0.0f, 9.0f}, 0.9f);
                StreetBuilding(m, side < 0.0f ? Flats : Terrace, {houseX, 0.0f, 0.0f},
                               {8.0f, side < 0.0f ? 17.6f : 6.8f, 20.0f}, v);
                break;
            case 2:
                // The mask keeps 0 to 3 even for a negative z, where % could give a negative
                // number and a much smaller tree. -11, -3 and 5 all give 1 and a scale of 0.9; 12
                // gives 0 and 0.8.
                for (const float z : {-11.0f, -3.0f, 5.0f, 12.0f}) {
                    Tree(m, {side * verge, 0.0f, z},
                         0.8f + 0.1f * static_cast<float>(static_cast<int>(z) & 3));
                }
                StreetBuilding(m, House, {houseX + side * 2.0f, 0.0f, 0.0f}, {9.0f, 7.2f, 14.0f}, v);
                BenchAndBin(m, {side * (d::kRoadHalfWidth + 2.2f), 0.16f, 0.5f});
                break;
            default:
                Lamp(m, {side * (d::kRoadHalfWidth + 0.6f), 0.16f, -12.0f});
                Lamp(m, {side * (d::kRoadHalfWidth + 0.6f), 0.16f, 6.0f});
                StreetBuilding(m, side < 0.0f ? Shop : Flats, {houseX, 0.0f, -7.0f},
                               {8.0f, side < 0.0f ? 9.8f : 14.8f, 9.0f}, v);
                StreetBuilding(m, side < 0.0f ? Flats : Shop, {houseX, 0.0f, 6.0f},
                               {8.0f, side < 0.0f ? 14.8f : 9.8f, 12.0f}, v + 1);
                break;
        }
    }
    // Runs last, so that trees, lamps, benches and buildings all get the same darker foot up to
    // 1.4 above the road.
    BakeGroundOcclusion(m, 0.0f, 1.4f, 0.6f);
    return m;
}

// The measures in which the car bodies differ; width, sill and shoulder heights are fixed in
// CarBody. cabinOffset is the cabin's middle along the car, negative toward the rear: -0.45 sets
// the hatchback's cabin back.
struct CarShape {
    float length;
    float cabinLength;
    float cabinOffset;
    float cabinHeight;
    // How far the windscreen and the rear window lean back from upright, in degrees.
    float screenLean;
    float rearLean;
};

// The origin is on the ground at the car's middle, with the nose at +z. Parts tied to the ends are
// counted from halfL and so follow the length, while those around the doors keep a fixed z for all
// shapes.
MeshData CarBody(const CarShape& s, Color paint) {
    MeshData m;
    const float halfL = s.length * 0.5f;
    const Color dark = Rgba(44, 44, 50);
    const Color trim = paint * Color(0.78f, 0.78f, 0.78f, 1.0f);
    // A darker sill under the paint, the shoulder line at 0.94.
    Box(m, {0.0f, 0.4f, 0.0f}, {1.76f, 0.2f, s.length - 0.1f}, dark);
    Box(m, {0.0f, 0.7f, 0.0f}, {1.8f, 0.48f, s.length}, paint);
    Box(m, {0.0f, 0.93f, 0.0f}, {1.7f, 0.06f, s.length - 0.12f}, trim);
    // Cabin: glass all round, the screens leaning, the roof and pillars in the paint.
    const float cabinY = 0.96f + s.cabinHeight * 0.5f;
    const float front = s.cabinOffset + s.cabinLength * 0.5f;
    const float back = s.cabinOffset - s.cabinLength * 0.5f;
    // The length along the car that a screen of this height and lean takes up. For the sedan, 0.5
    // * tan(38) is about 0.39 in front and 0.5 * tan(30) about 0.29 behind.
    const float frontRun = s.cabinHeight * std::tan(glm::radians(s.screenLean));
    const float backRun = s.cabinHeight * std::tan(glm::radians(s.rearLean));
    // The upright glass block fills what the two runs leave: 2.3 - 0.39 - 0.29, about 1.62 for the
    // sedan. Its middle shifts by half the difference of the runs. A shape's cabinLength must be
    // greater than both runs together, or this size turns negative.
    Box(m, {0.0f, cabinY, s.cabinOffset + (backRun - frontRun) * 0.5f},
        {1.6f, s.cabinHeight, s.cabinLength - frontRun - backRun}, kGlass);
    // A tilted pane has to be longer than the cabin is high to span the same height: 0.5 / cos(38)
    // is about 0.63.
    const float screenLength = s.cabinHeight / std::cos(glm::radians(s.screenLean));
    Box(m, {0.0f, cabinY, front - frontRun * 0.5f}, {1.56f, screenLength, 0.06f}, kGlass,
        {s.screenLean, 0.0f, 0.0f});
    const float rearLength = s.cabinHeight / std::cos(glm::radians(s.rearLean));
    Box(m, {0.0f, cabinY, back + backRun * 0.5f}, {1.56f, rearLength, 0.06f}, kGlass,
        {-s.rearLean, 0.0f, 0.0f});
    // Same length and middle as the glass block, plus 0.04 of overhang at each end. The roof's
    // underside is exactly at the cabin's top.
    const float roofLength = s.cabinLength - frontRun - backRun;
    Box(m, {0.0f, 0.96f + s.cabinHeight + 0.04f, s.cabinOffset + (backRun - frontRun) * 0.5f},
        {1.62f, 0.08f, roofLength + 0.08f}, paint);
    for (const float side : {-1.0f, 1.0f}) {
        // A and C pillars follow the screens; the B pillar stands between the side windows.
        Box(m, {side * 0.79f, cabinY, front - frontRun * 0.5f - 0.05f}, {0.06f, screenLength, 0.12f}, paint,
            {s.screenLean, 0.0f, 0.0f});
        Box(m, {side * 0.79f, cabinY, back + backRun * 0.5f + 0.05f}, {0.06f, rearLength, 0.14f}, paint,
            {-s.rearLean, 0.0f, 0.0f});
        // The pillar and the shut line below it are counted back from z = 0.75 by slightly more
        // than the 1.05 length of a Door, so a door hinged there ends just short of them. They
        // must move if the door's length changes.
        Box(m, {side * 0.8f, cabinY, 0.75f - 1.08f}, {0.05f, s.cabinHeight, 0.1f}, paint);
        // Mirrors by the windscreen.
        Box(m, {side * 0.98f, 1.0f, front - frontRun - 0.05f}, {0.18f, 0.12f, 0.08f}, paint);
        // Wheel arches behind the wheels, and the shut line of the rear door.
        for (const float z : {halfL - 0.85f, -halfL + 0.8f}) {
            // The disc's outer face is at 0.91, just outside the body's side at 0.9, so a dark
            // ring shows around the tyre. These z values must match the wheel loop further down.
            m.Append(Shapes::Cylinder(0.44f, 0.04f, 16), At({side * 0.89f, 0.36f, z}, {0.0f, 0.0f, 90.0f}),
                     dark);
        }
        Box(m, {side * 0.905f, 0.66f, 0.75f - 1.1f}, {0.02f, 0.5f, 0.03f}, trim);
    }
    // Bumpers, grille, number plates, lights and indicators.
    for (const float end : {-1.0f, 1.0f}) {
        Box(m, {0.0f, 0.5f, end * (halfL + 0.03f)}, {1.84f, 0.18f, 0.1f}, Rgba(60, 60, 64));
        Box(m, {0.0f, 0.5f, end * (halfL + 0.085f)}, {0.52f, 0.12f, 0.02f}, Rgba(250, 240, 200));
        for (const float x : {-0.66f, 0.66f}) {
            // The end decides the colour: pale headlamps at the nose, red lamps at the tail.
            Box(m, {x, 0.78f, end * (halfL + 0.02f)}, {0.34f, 0.14f, 0.05f},
                end > 0.0f ? Rgba(255, 248, 210) : Rgba(220, 40, 40));
            // The indicator overlaps the lamp's outer edge but stands 0.005 less far out, so the
            // lamp covers the shared strip and the faces do not flicker.
            Box(m, {x * 1.24f, 0.78f, end * (halfL + 0.015f)}, {0.1f, 0.14f, 0.05f}, Rgba(255, 160, 30));
        }
    }
    // Only the nose has a grille, which with the lamp colours tells the front from the back.
    Box(m, {0.0f, 0.74f, halfL + 0.02f}, {0.8f, 0.16f, 0.04f}, dark);
    for (const float x : {-0.82f, 0.82f}) {
        for (const float z : {halfL - 0.85f, -halfL + 0.8f}) {
            // The centre's height equals the radius, so the tyre just touches the ground at y = 0.
            Wheel(m, {x, 0.34f, z}, 0.34f, 0.26f, kTyre, kHub);
        }
    }
    BakeGroundOcclusion(m, 0.0f, 0.9f, 0.6f);
    return m;
}

// A door 1.05 long and 1.0 high from its hinge along `along` (+1: local +x, -1: local -x); its local +z
// faces into the car, so an open door shows its trim to the road.
MeshData Door(Color paint, float along) {
    // The hinge is at x = 0 and the foot at y = 0, so turning the mesh about its own y axis swings
    // the door. `along` mirrors the parts in x alone; the trim stays on +z for both doors, which
    // is why the two sides of a car need two meshes.
    MeshData m;
    const float cx = along * 0.525f;
    // The panel is a little darker than the body's paint, so the door can be told from the car
    // behind it.
    Box(m, {cx, 0.3f, 0.0f}, {1.05f, 0.6f, 0.07f}, paint * Color(0.92f, 0.92f, 0.92f, 1.0f));
    Box(m, {cx, 0.3f, 0.045f}, {0.95f, 0.5f, 0.03f}, Rgba(70, 72, 80));
    Box(m, {cx, 0.5f, 0.065f}, {0.7f, 0.05f, 0.04f}, Rgba(120, 122, 130));
    Box(m, {cx, 0.8f, 0.0f}, {0.95f, 0.4f, 0.05f}, kGlass);
    Box(m, {cx, 1.0f, 0.0f}, {1.05f, 0.05f, 0.07f}, paint * Color(0.92f, 0.92f, 0.92f, 1.0f));
    Box(m, {along * 0.85f, 0.5f, -0.02f}, {0.18f, 0.05f, 0.1f}, Rgba(40, 40, 44));
    // A bright edge so an open door reads against the road.
    Box(m, {along * 1.03f, 0.5f, 0.0f}, {0.05f, 1.0f, 0.09f}, Rgba(255, 220, 60));
    return m;
}

// A bundle of notes under a gold coin standing on its edge: as it turns, the coin flashes its face, so the
// pick-up reads from 60 m.
MeshData Money() {
    MeshData m;
    const Color bill = Rgba(88, 200, 96);
    const Color gold = Rgba(255, 206, 40);
    // Four bundles 0.1 thick at a pitch of 0.12, each turned 9 degrees further than the one below,
    // so the stack looks loose: 0, 9, 18 and 27 degrees. The pale band after the loop is taller
    // than the stack and ties it together.
    for (int i = 0; i < 4; ++i) {
        Box(m, {0.0f, -0.5f + 0.12f * static_cast<float>(i), 0.0f}, {1.2f, 0.1f, 0.62f},
            i % 2 == 0 ? bill : bill * Color(0.85f, 0.92f, 0.85f, 1.0f),
            {0.0f, static_cast<float>(i) * 9.0f, 0.0f});
    }
    Box(m, {0.0f, -0.32f, 0.0f}, {0.22f, 0.44f, 0.66f}, Rgba(255, 240, 150));
    const glm::vec3 face{0.0f, 0.28f, 0.0f};
    // The quarter turn about x points the coin's faces along z. The darker disc is wider but
    // thinner, 0.14 against 0.16, so it stays visible as a rim around the gold.
    m.Append(Shapes::Cylinder(0.5f, 0.14f, 24), At(face, {90.0f, 0.0f, 0.0f}), Rgba(230, 160, 20));
    m.Append(Shapes::Cylinder(0.42f, 0.16f, 24), At(face, {90.0f, 0.0f, 0.0f}), gold);
    // A dollar sign on both faces: an S of three bars and two joints, crossed by a stroke.
    const Color mark = Rgba(200, 120, 10);
    // The gold faces are at z = 0.08 on either side. Marks centred at 0.085 and 0.02 thick are
    // half sunk and stand out by 0.015.
    for (const float z : {-0.085f, 0.085f}) {
        for (const float y : {-0.17f, 0.0f, 0.17f}) {
            Box(m, face + glm::vec3(0.0f, y, z), {0.3f, 0.06f, 0.02f}, mark);
        }
        Box(m, face + glm::vec3(-0.12f, 0.085f, z), {0.06f, 0.17f, 0.02f}, mark);
        Box(m, face + glm::vec3(0.12f, -0.085f, z), {0.06f, 0.17f, 0.02f}, mark);
        Box(m, face + glm::vec3(0.0f, 0.0f, z), {0.05f, 0.56f, 0.02f}, mark);
    }
    return m;
}

// A round bar from a to b.
void Tube(MeshData& m, glm::vec3 a, glm::vec3 b, float radius, Color color, int segments = 8) {
    // The two ends must differ: a length of zero would divide by zero below and fill the matrix
    // with NaN.
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    const glm::vec3 up = along / length;
    // Shapes::Cylinder stands along y, so the turn needed is from +y to the bar's direction, about
    // the axis at right angles to both. For a bar along +x the axis is -z and the angle 90
    // degrees.
    const glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), up);
    glm::mat4 t = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f);
    // For a bar along y the cross product vanishes and cannot be normalised. One pointing up needs
    // no turn, and one pointing down gets half a turn about x instead.
    if (glm::length(axis) > 1e-5f) {
        // Rounding can push up.y slightly past 1, where acos gives NaN; hence the clamp.
        t = glm::rotate(t, std::acos(std::clamp(up.y, -1.0f, 1.0f)), glm::normalize(axis));
    } else if (up.y < 0.0f) {
        t = glm::rotate(t, glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    }
    m.Append(Shapes::Cylinder(radius, length, segments), t, color);
}

// A sphere stretched to `size` (its diameters).
void Blob(MeshData& m, glm::vec3 center, glm::vec3 size, Color color, glm::vec3 euler = glm::vec3(0.0f)) {
    // The scale is applied before the turn, so `size` is measured along the blob's own axes. The
    // sphere's radius of 0.5 makes its diameter 1, which lets `size` be read directly as
    // diameters.
    m.Append(Shapes::Sphere(0.5f, 12, 8), At(center, euler) * glm::scale(glm::mat4(1.0f), size), color);
}

// The origin is on the ground midway between the axles, which lie at z = -0.58 and 0.58 and y =
// 0.36. That height is WheelMesh's radius, so wheels placed at the axles touch the ground. The
// wheels and the crank are meshes of their own, so they can turn without the frame.
MeshData BikeFrame() {
    MeshData m;
    const Color frame = Rgba(20, 170, 190);
    const Color dark = Rgba(40, 40, 44);
    const glm::vec3 crank = bike::kCrank;
    const glm::vec3 seatTop{0.0f, 0.88f, -0.25f};
    const glm::vec3 headTop{0.0f, 0.98f, 0.45f};
    const glm::vec3 headFoot{0.0f, 0.82f, 0.41f};
    Tube(m, crank, seatTop, 0.035f, frame);
    Tube(m, seatTop, headTop, 0.032f, frame);
    Tube(m, crank, headFoot, 0.04f, frame);
    Tube(m, headFoot, headTop, 0.045f, frame);
    for (const float side : {-1.0f, 1.0f}) {
        // The stays spread to 0.05 on each side of the middle, leaving room for the wheel, whose
        // tyre is 0.06 wide.
        const glm::vec3 rearAxle{side * 0.05f, 0.36f, -0.58f};
        Tube(m, crank + glm::vec3(side * 0.04f, 0.0f, 0.0f), rearAxle, 0.022f, frame);
        Tube(m, seatTop + glm::vec3(side * 0.02f, -0.03f, 0.0f), rearAxle, 0.02f, frame);
        Tube(m, headFoot + glm::vec3(side * 0.03f, 0.0f, 0.0f), {side * 0.05f, 0.36f, 0.58f}, 0.022f, frame);
    }
    // Saddle, stem and bar with grips where the hands hold it.
    Tube(m, seatTop, seatTop + glm::vec3(0.0f, 0.07f, -0.02f), 0.02f, Rgba(190, 192, 198));
    Blob(m, {0.0f, 0.96f, -0.29f}, {0.16f, 0.06f, 0.3f}, Rgba(30, 30, 34));
    Tube(m, headTop, {0.0f, 1.08f, 0.53f}, 0.025f, Rgba(190, 192, 198));
    Tube(m, {-0.3f, 1.08f, 0.56f}, {0.3f, 1.08f, 0.56f}, 0.02f, Rgba(190, 192, 198));
    for (const float side : {-1.0f, 1.0f}) {
        Tube(m, {side * 0.22f, 1.08f, 0.56f}, {side * 0.33f, 1.08f, 0.56f}, 0.03f, dark);
    }
    // Chainring, chain and mudguards.
    m.Append(Shapes::Cylinder(0.11f, 0.02f, 16),
             At(crank + glm::vec3(0.06f, 0.0f, 0.0f), {0.0f, 0.0f, 90.0f}), Rgba(200, 200, 206));
    Tube(m, crank + glm::vec3(0.07f, 0.1f, 0.0f), {0.07f, 0.4f, -0.58f}, 0.012f, dark, 4);
    Tube(m, crank + glm::vec3(0.07f, -0.1f, 0.0f), {0.07f, 0.32f, -0.58f}, 0.012f, dark, 4);
    for (const float z : {-0.58f, 0.58f}) {
        // Each mudguard is four short plates on a circle of radius 0.42 about its axle, 0.06
        // outside the tyre. Angles are measured up from level: 20, 50, 80 and 110 degrees at the
        // rear, 40, 65, 90 and 115 at the front.
        for (int i = 0; i < 4; ++i) {
            const float a = glm::radians(z < 0.0f ? 20.0f + 30.0f * static_cast<float>(i)
                                                  : 40.0f + 25.0f * static_cast<float>(i));
            const float dir = z < 0.0f ? -1.0f : 1.0f;
            const glm::vec3 at{0.0f, 0.36f + 0.42f * std::sin(a), z + dir * 0.42f * std::cos(a)};
            Box(m, at, {0.09f, 0.02f, 0.13f}, frame * Color(0.8f, 0.8f, 0.8f, 1.0f),
                {-dir * (90.0f - glm::degrees(a)), 0.0f, 0.0f});
        }
    }
    // A lamp under the bar and a rear reflector.
    Box(m, {0.0f, 0.95f, 0.52f}, {0.09f, 0.08f, 0.08f}, Rgba(255, 248, 210));
    Box(m, {0.0f, 0.86f, -0.3f}, {0.08f, 0.05f, 0.03f}, Rgba(230, 40, 40));
    return m;
}

// About the crank's axle: the right arm points forward (+z) and the left one back, as PedalAt has them at
// no turn; the pedals themselves are under the shoes.
MeshData CrankArms() {
    MeshData m;
    const Color steel = Rgba(200, 202, 208);
    Tube(m, {-0.1f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}, 0.02f, steel, 6);
    // `side` is used for both x and z, which sets the arms half a turn apart. The length comes
    // from bike::kCrankRadius, so a change there alters this mesh as well.
    for (const float side : {-1.0f, 1.0f}) {
        Tube(m, {side * 0.09f, 0.0f, 0.0f}, {side * 0.09f, 0.0f, side * bike::kCrankRadius}, 0.018f, steel,
             6);
        Tube(m, {side * 0.09f, 0.0f, side * bike::kCrankRadius},
             {side * 0.13f, 0.0f, side * bike::kCrankRadius}, 0.014f, steel, 6);
    }
    return m;
}

MeshData WheelMesh() {
    MeshData m;
    Wheel(m, {0.0f, 0.0f, 0.0f}, 0.36f, 0.06f, kTyre, Rgba(210, 210, 215));
    // The rim sits just inside the tyre, and spokes make the turning visible.
    m.Append(Shapes::Cylinder(0.3f, 0.07f, 20), At({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}),
             Rgba(200, 202, 208));
    // The discs share one centre and get wider as they get smaller: the tyre 0.06, the rim 0.07
    // and this one 0.075. Each smaller disc covers the middle of the one before, so the rim is
    // left as a ring between 0.27 and 0.3.
    m.Append(Shapes::Cylinder(0.27f, 0.075f, 20), At({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}), kTyre);
    for (int i = 0; i < 6; ++i) {
        const Color c = i % 3 == 0 ? Rgba(250, 90, 60) : Rgba(220, 222, 228);
        Box(m, {0.0f, 0.0f, 0.0f}, {0.02f, 0.56f, 0.02f}, c, {static_cast<float>(i) * 30.0f, 0.0f, 0.0f});
    }
    m.Append(Shapes::Cylinder(0.05f, 0.1f, 10), At({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}), kHub);
    return m;
}

// The rider sits with its hips at the origin, leaning over the bar (+z); the legs and arms hang from
// their own pivots.
MeshData RiderBody(Color shirt, Color helmet) {
    // Holds only what moves as one piece: hips, torso, bag, neck and head. The body faces +z.
    MeshData m;
    const Color shorts = Rgba(40, 56, 110);
    const Color bag = Rgba(40, 150, 120);
    Blob(m, {0.0f, 0.04f, 0.04f}, {0.4f, 0.22f, 0.32f}, shorts);
    // The torso, collar, bag and stripe share a lean of 30 degrees, and their centres are placed
    // by hand to suit it. A new lean means moving all of them, and the neck and head too.
    Box(m, {0.0f, 0.3f, 0.15f}, {0.4f, 0.56f, 0.26f}, shirt, {30.0f, 0.0f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        Blob(m, {side * 0.2f, 0.52f, 0.27f}, {0.16f, 0.15f, 0.18f}, shirt);
    }
    Box(m, {0.0f, 0.54f, 0.28f}, {0.3f, 0.06f, 0.18f}, shirt * Color(0.85f, 0.85f, 0.85f, 1.0f),
        {30.0f, 0.0f, 0.0f});
    // A delivery bag on the back: the rider's silhouette from the follow camera.
    Box(m, {0.0f, 0.36f, -0.03f}, {0.36f, 0.36f, 0.16f}, bag, {30.0f, 0.0f, 0.0f});
    Box(m, {0.0f, 0.36f, -0.115f}, {0.2f, 0.12f, 0.02f}, Rgba(255, 214, 64), {30.0f, 0.0f, 0.0f});
    Tube(m, {0.0f, 0.56f, 0.3f}, {0.0f, 0.68f, 0.36f}, 0.06f, kSkin);
    Blob(m, {0.0f, 0.76f, 0.38f}, {0.3f, 0.32f, 0.31f}, kSkin);
    // Helmet: a shell with a peak and vents.
    Blob(m, {0.0f, 0.83f, 0.36f}, {0.35f, 0.24f, 0.4f}, helmet);
    Box(m, {0.0f, 0.82f, 0.56f}, {0.26f, 0.03f, 0.08f}, helmet * Color(0.7f, 0.7f, 0.7f, 1.0f),
        {-10.0f, 0.0f, 0.0f});
    for (const float x : {-0.07f, 0.0f, 0.07f}) {
        Box(m, {x, 0.94f, 0.34f}, {0.03f, 0.02f, 0.2f}, Rgba(40, 40, 44));
    }
    for (const float x : {-0.06f, 0.06f}) {
        Box(m, {x, 0.76f, 0.53f}, {0.05f, 0.04f, 0.02f}, Rgba(40, 40, 44));
    }
    return m;
}

// Hangs from the hip at the origin straight down to the knee at -kThigh. The ball there fills the
// gap that opens between thigh and shin when the knee bends. The colour repeats the shorts' in
// RiderBody and has to change with it.
MeshData RiderThigh() {
    MeshData m;
    Tube(m, {0.0f, 0.02f, 0.0f}, {0.0f, -bike::kThigh, 0.0f}, 0.085f, Rgba(40, 56, 110));
    Blob(m, {0.0f, -bike::kThigh, 0.0f}, {0.15f, 0.15f, 0.15f}, Rgba(40, 56, 110));
    return m;
}

MeshData RiderShin() {
    MeshData m;
    // Hangs from the knee at the origin; the shoe's middle is at -kShin. The tube stops 0.06 short
    // of that, inside the shoe, and the sock is 0.004 thicker than the leg so that it covers the
    // skin.
    Tube(m, {0.0f, 0.0f, 0.0f}, {0.0f, -bike::kShin + 0.06f, 0.0f}, 0.06f, kSkin);
    Tube(m, {0.0f, -bike::kShin + 0.14f, 0.0f}, {0.0f, -bike::kShin + 0.04f, 0.0f}, 0.064f,
         Rgba(240, 240, 240));
    Box(m, {0.0f, -bike::kShin, 0.05f}, {0.12f, 0.09f, 0.26f}, Rgba(230, 60, 50));
    Box(m, {0.0f, -bike::kShin - 0.045f, 0.05f}, {0.125f, 0.03f, 0.27f}, Rgba(240, 240, 240));
    // The pedal under the shoe.
    Box(m, {0.0f, -bike::kShin - 0.08f, 0.04f}, {0.16f, 0.03f, 0.1f}, Rgba(40, 40, 44));
    return m;
}

// From the shoulder to the grip of the bar, elbow bent out a little; `side` -1 is the left arm.
MeshData RiderArm(Color shirt, float side) {
    MeshData m;
    const glm::vec3 elbow{side * 0.07f, -0.24f, 0.26f};
    // Mirrors x alone, so kGripFromShoulder is the offset for the right arm. The bend is part of
    // the mesh: the arm cannot follow the bar if shoulder or grip moves, unless that constant
    // changes too.
    const glm::vec3 hand = bike::kGripFromShoulder * glm::vec3(side, 1.0f, 1.0f);
    // The sleeve covers the upper half of the upper arm; the thinner skin tube carries on from its
    // end.
    Tube(m, {0.0f, 0.0f, 0.0f}, elbow * 0.5f, 0.07f, shirt);
    Tube(m, elbow * 0.5f, elbow, 0.058f, kSkin);
    Blob(m, elbow, {0.11f, 0.11f, 0.11f}, kSkin);
    Tube(m, elbow, hand, 0.05f, kSkin);
    Blob(m, hand, {0.12f, 0.11f, 0.12f}, Rgba(40, 40, 44));
    return m;
}

// The wedge is centred on the origin and rises toward +z, so whoever places it must allow for half
// the ramp's height and length.
MeshData RampSlope() {
    MeshData m;
    const glm::vec3 size{d::kRoadHalfWidth * 2.0f, d::kRampHeight, d::kRampLength};
    m.Append(Shapes::Wedge(size), glm::mat4(1.0f), Rgba(255, 150, 40));
    // Chevrons painted on the slope.
    const float angle = glm::degrees(std::atan2(d::kRampHeight, d::kRampLength));
    for (int i = 0; i < 4; ++i) {
        // A fraction of the slope measured from its middle, since the wedge is centred: -0.35,
        // -0.12, 0.11 and 0.34. Multiplied by the height and by the length it gives a point on the
        // surface, and the 0.02 added to y lifts the paint out of it.
        const float t = -0.35f + 0.23f * static_cast<float>(i);
        const glm::vec3 at{0.0f, t * d::kRampHeight + 0.02f, t * d::kRampLength};
        Box(m, at, {size.x * 0.9f, 0.04f, 0.5f}, kLine, {-angle, 0.0f, 0.0f});
    }
    // Rails along both sides.
    for (const float side : {-1.0f, 1.0f}) {
        Box(m, {side * (size.x * 0.5f + 0.1f), 0.0f, 0.0f}, {0.2f, size.y, size.z}, Rgba(230, 60, 50));
    }
    return m;
}

MeshData Springboard() {
    MeshData m;
    const glm::vec3 size{d::kSpringboardWidth, d::kSpringboardHeight, d::kSpringboardLength};
    // Unlike the ramp, the board stands on y = 0 with its low end at kSpringboardFootZ, so the
    // wedge is moved up by half its height and forward by half its length.
    const float middle = d::kSpringboardFootZ + size.z * 0.5f;
    m.Append(Shapes::Wedge(size), At({0.0f, size.y * 0.5f, middle}), Rgba(255, 214, 40));
    // Black chevrons up the slope and a red lip, so the board reads as a jump from far off.
    const float angle = glm::degrees(std::atan2(size.y, size.z));
    // Here t runs from 0 at the foot to 1 at the lip, not from the middle as in RampSlope. 0.45
    // lies at 45 percent of both height and length, and so on the slope.
    for (const float t : {0.2f, 0.45f, 0.7f}) {
        Box(m, {0.0f, t * size.y + 0.015f, d::kSpringboardFootZ + t * size.z}, {size.x * 0.92f, 0.03f, 0.22f},
            Rgba(30, 30, 34), {-angle, 0.0f, 0.0f});
    }
    Box(m, {0.0f, size.y - 0.05f, d::kSpringboardFootZ + size.z - 0.05f}, {size.x, 0.12f, 0.12f},
        Rgba(230, 60, 50));
    // Rails down both sides, darker where they meet the road.
    for (const float side : {-1.0f, 1.0f}) {
        // Wedges of the same length as the board, 0.04 higher at the lip and flush against its
        // sides.
        m.Append(Shapes::Wedge({0.08f, size.y + 0.04f, size.z}),
                 At({side * (size.x * 0.5f + 0.04f), (size.y + 0.04f) * 0.5f, middle}), Rgba(60, 60, 66));
    }
    return m;
}

MeshData ScooterBoard() {
    MeshData m;
    Box(m, {0.0f, 0.14f, 0.0f}, {0.22f, 0.05f, 0.8f}, Rgba(50, 50, 56));
    // Both wheels have their centre at their radius of 0.09, so the scooter stands on y = 0. The
    // deck's top is at 0.165, the height ScooterRider's shoes are set to.
    Wheel(m, {0.0f, 0.09f, 0.36f}, 0.09f, 0.06f, kTyre, kHub);
    Wheel(m, {0.0f, 0.09f, -0.36f}, 0.09f, 0.06f, kTyre, kHub);
    Box(m, {0.0f, 0.62f, 0.38f}, {0.05f, 0.95f, 0.05f}, Rgba(230, 60, 140), {-8.0f, 0.0f, 0.0f});
    Box(m, {0.0f, 1.08f, 0.44f}, {0.5f, 0.05f, 0.05f}, Rgba(40, 40, 44));
    return m;
}

// Standing on the board, one foot ahead, hands on the bar, in the rider's style: round limbs, a helmet.
MeshData ScooterRider() {
    // Modelled in the scooter's own space, so the rider and the board fit when both meshes get the
    // same position. The shoes sink 0.01 into the deck, and the hands at y = 1.09 and z = 0.44
    // close around the bar; moving either part on the board means changing this mesh too.
    MeshData m;
    const Color hoodie = Rgba(150, 80, 210);
    const Color jeans = Rgba(50, 56, 80);
    const Color helmet = Rgba(255, 200, 40);
    for (const float side : {-1.0f, 1.0f}) {
        // The left foot is ahead and the right one behind. The knee takes 0.6 of the foot's
        // offset, so each leg bends with its own foot.
        const float foot = side < 0.0f ? 0.12f : -0.14f;
        Tube(m, {side * 0.1f, 1.0f, 0.0f}, {side * 0.1f, 0.55f, foot * 0.6f}, 0.085f, jeans);
        Tube(m, {side * 0.1f, 0.55f, foot * 0.6f}, {side * 0.08f, 0.22f, foot}, 0.07f, jeans);
        Box(m, {side * 0.08f, 0.2f, foot + 0.05f}, {0.12f, 0.09f, 0.26f}, Rgba(240, 240, 240));
    }
    Blob(m, {0.0f, 1.02f, 0.0f}, {0.4f, 0.22f, 0.28f}, jeans);
    Box(m, {0.0f, 1.36f, 0.02f}, {0.44f, 0.6f, 0.28f}, hoodie, {8.0f, 0.0f, 0.0f});
    Blob(m, {0.0f, 1.58f, -0.12f}, {0.34f, 0.2f, 0.14f}, hoodie * Color(0.8f, 0.8f, 0.8f, 1.0f));
    for (const float side : {-1.0f, 1.0f}) {
        Tube(m, {side * 0.24f, 1.58f, 0.04f}, {side * 0.26f, 1.3f, 0.24f}, 0.065f, hoodie);
        Tube(m, {side * 0.26f, 1.3f, 0.24f}, {side * 0.22f, 1.1f, 0.42f}, 0.055f, hoodie);
        Blob(m, {side * 0.22f, 1.09f, 0.44f}, {0.1f, 0.1f, 0.1f}, kSkin);
    }
    Tube(m, {0.0f, 1.64f, 0.02f}, {0.0f, 1.74f, 0.03f}, 0.06f, kSkin);
    Blob(m, {0.0f, 1.86f, 0.03f}, {0.32f, 0.34f, 0.32f}, kSkin);
    Blob(m, {0.0f, 1.93f, 0.01f}, {0.36f, 0.26f, 0.4f}, helmet);
    Box(m, {0.0f, 1.93f, 0.21f}, {0.26f, 0.03f, 0.08f}, helmet * Color(0.7f, 0.7f, 0.7f, 1.0f),
        {-10.0f, 0.0f, 0.0f});
    for (const float x : {-0.06f, 0.06f}) {
        Box(m, {x, 1.87f, 0.19f}, {0.05f, 0.04f, 0.02f}, Rgba(40, 40, 44));
    }
    return m;
}

MeshData ScooterFinishPosts() {
    MeshData m;
    for (const float side : {-1.0f, 1.0f}) {
        // Five blocks 0.2 high at a pitch of 0.2 stack without gaps from 0.1 to 1.1, red at both
        // ends. They stand 1.2 outside the road's edge, clear of the riders.
        for (int i = 0; i < 5; ++i) {
            const Color c = i % 2 == 0 ? Rgba(230, 50, 40) : kLine;
            Box(m, {side * (d::kRoadHalfWidth + 1.2f), 0.2f + 0.2f * static_cast<float>(i), 0.0f},
                {0.3f, 0.2f, 0.3f}, c);
        }
    }
    return m;
}

MeshData FinishGround() {
    MeshData m;
    // 90 long, from 60 before the finish line to 30 past it; the top is at the finish line's y + 0.47.
    Box(m, {0.0f, 0.0f, -15.0f}, {d::kRoadHalfWidth * 2.0f, 0.94f, 90.0f}, kAsphalt);
    for (const float side : {-1.0f, 1.0f}) {
        // The grass top is at 0.43, below the road's 0.47, so the asphalt keeps a visible edge.
        Box(m, {side * (d::kRoadHalfWidth + 6.0f), -0.02f, -15.0f}, {12.0f, 0.9f, 90.0f}, kGrass);
    }
    // Chequered finish band.
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 2; ++j) {
            if ((i + j) % 2 == 0) {
                Box(m,
                    {-d::kRoadHalfWidth + 0.3625f + 0.725f * static_cast<float>(i), 0.475f,
                     0.3625f * (j == 0 ? -1.0f : 1.0f)},
                    {0.725f, 0.02f, 0.725f}, Rgba(20, 20, 24));
            } else {
                Box(m,
                    {-d::kRoadHalfWidth + 0.3625f + 0.725f * static_cast<float>(i), 0.475f,
                     0.3625f * (j == 0 ? -1.0f : 1.0f)},
                    {0.725f, 0.02f, 0.725f}, kLine);
            }
        }
    }
    return m;
}

// Seven-segment glyphs: bars a, b, c, d, e, f, g.
MeshData Glyph(int digit) {
    // Bit i of a digit's entry switches bars[i] on, so the bits and the order of the bars below
    // must stay in step. `digit` has to be 9 or less; anything negative gives the multiplication
    // sign instead.
    static constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                    0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    struct Bar {
        glm::vec3 center;
        glm::vec3 size;
    };
    // Label relies on these sizes: it divides by the height of 1.6 and spaces glyphs for a width
    // of 1. Change them there as well.
    const float w = 1.0f, h = 1.6f, t = 0.22f, depth = 0.12f;
    const Bar bars[7] = {
        {{0.0f, h * 0.5f - t * 0.5f, 0.0f}, {w, t, depth}},
        {{w * 0.5f - t * 0.5f, h * 0.25f, 0.0f}, {t, h * 0.5f, depth}},
        {{w * 0.5f - t * 0.5f, -h * 0.25f, 0.0f}, {t, h * 0.5f, depth}},
        {{0.0f, -h * 0.5f + t * 0.5f, 0.0f}, {w, t, depth}},
        {{-w * 0.5f + t * 0.5f, -h * 0.25f, 0.0f}, {t, h * 0.5f, depth}},
        {{-w * 0.5f + t * 0.5f, h * 0.25f, 0.0f}, {t, h * 0.5f, depth}},
        {{0.0f, 0.0f, 0.0f}, {w, t, depth}},
    };
    MeshData m;
    if (digit < 0) {
        // Two bars crossed at 40 degrees each way, about 0.93 tall and set below the middle, so
        // the sign reads as smaller than the digits beside it.
        Box(m, {0.0f, -0.2f, 0.0f}, {0.26f, 1.0f, depth}, engine::render::Colors::White, {0.0f, 0.0f, 40.0f});
        Box(m, {0.0f, -0.2f, 0.0f}, {0.26f, 1.0f, depth}, engine::render::Colors::White,
            {0.0f, 0.0f, -40.0f});
        return m;
    }
    for (int i = 0; i < 7; ++i) {
        if ((kSegments[digit] >> i) & 1) {
            Box(m, bars[i].center, bars[i].size, engine::render::Colors::White);
        }
    }
    return m;
}

}  // namespace

// Makes a complete new set on each call and keeps no copy, so the caller should hold on to the
// result and share it.
std::shared_ptr<LevelAssets> LevelAssets::Build() {
    using engine::render::Mesh;
    auto assets = std::make_shared<LevelAssets>();
    assets->roadBase = Mesh::Create(RoadBase(), "RoadBase");
    for (int kind = 0; kind < 4; ++kind) {
        // roadLayouts and layoutHasZebra are filled side by side, and the same index refers to the
        // same kind in both.
        assets->roadLayouts.push_back(Mesh::Create(RoadLayout(kind), "RoadLayout" + std::to_string(kind)));
        assets->layoutHasZebra.push_back(kind == 1 || kind == 3);
    }
    // Sedan, hatchback and van.
    const CarShape shapes[3] = {{4.3f, 2.3f, -0.15f, 0.5f, 38.0f, 30.0f},
                                {3.8f, 2.4f, -0.45f, 0.55f, 36.0f, 12.0f},
                                {4.8f, 3.6f, -0.35f, 0.95f, 22.0f, 4.0f}};
    // Four variants (shape and paint): every one is built into each car, so each costs objects at spawn.
    assets->carColors = {Rgba(228, 52, 52), Rgba(52, 118, 232), Rgba(250, 200, 40), Rgba(60, 180, 96)};
    // Colours run through the three shapes in turn: a red sedan, a blue hatchback, a yellow van
    // and, with 3 % 3 = 0, a green sedan. A fifth colour would become a second hatchback.
    for (std::size_t i = 0; i < assets->carColors.size(); ++i) {
        const Color paint = assets->carColors[i];
        CarModel model;
        model.body = Mesh::Create(CarBody(shapes[i % 3], paint), "Car");
        // The trim must face into the car on both sides. On the -x side that turns local +x to the
        // rear, and on the +x side it turns local -x there, so opposite signs make both doors run
        // back from their hinges.
        model.doorMinusX = Mesh::Create(Door(paint, 1.0f), "DoorMinusX");
        model.doorPlusX = Mesh::Create(Door(paint, -1.0f), "DoorPlusX");
        assets->cars.push_back(model);
    }
    assets->money = Mesh::Create(Money(), "Money");
    assets->bikeFrame = Mesh::Create(BikeFrame(), "BikeFrame");
    assets->crank = Mesh::Create(CrankArms(), "Crank");
    assets->wheel = Mesh::Create(WheelMesh(), "Wheel");
    assets->riderBody = Mesh::Create(RiderBody(Rgba(255, 90, 60), Rgba(255, 210, 40)), "RiderBody");
    assets->riderThigh = Mesh::Create(RiderThigh(), "RiderThigh");
    assets->riderShin = Mesh::Create(RiderShin(), "RiderShin");
    // The shirt colour is written out three times, for the body and both arms, and has to be the
    // same in all of them.
    assets->riderArmL = Mesh::Create(RiderArm(Rgba(255, 90, 60), -1.0f), "RiderArmL");
    assets->riderArmR = Mesh::Create(RiderArm(Rgba(255, 90, 60), 1.0f), "RiderArmR");
    assets->rampSlope = Mesh::Create(RampSlope(), "RampSlope");
    assets->gatePad = Mesh::Create(Shapes::Box({d::kRoadHalfWidth * 2.0f, 0.06f, 1.0f}), "GatePad");
    {
        MeshData post;
        // The two posts, 4.6 high; the beam is an object of its own.
        for (const float side : {-1.0f, 1.0f}) {
            // The posts' inner faces are 0.05 outside the road's edge, so the gate leaves the full
            // width free.
            Box(post, {side * (d::kRoadHalfWidth + 0.2f), 2.3f, 0.0f}, {0.3f, 4.6f, 0.3f},
                engine::render::Colors::White);
        }
        assets->gatePost = Mesh::Create(std::move(post), "GatePost");
    }
    assets->finishGround = Mesh::Create(FinishGround(), "FinishGround");
    assets->springboard = Mesh::Create(Springboard(), "Springboard");
    assets->scooterBoard = Mesh::Create(ScooterBoard(), "ScooterBoard");
    assets->scooterRider = Mesh::Create(ScooterRider(), "ScooterRider");
    assets->scooterFinish = Mesh::Create(ScooterFinishPosts(), "ScooterFinish");
    for (int i = 0; i < 10; ++i) {
        assets->glyphs[static_cast<std::size_t>(i)] = Glyph(i);
    }
    // Slot 10, after the ten digits, holds the multiplication sign that Label puts in front.
    assets->glyphs[10] = Glyph(-1);
    return assets;
}

// `value` must not be negative, as there is no glyph for a minus sign. The text is centred on the
// origin, and each call creates a new mesh, so a label shown repeatedly is better kept than
// rebuilt.
LevelAssets::MeshPtr LevelAssets::Label(int value, float height) const {
    const std::string digits = std::to_string(value);
    const float scale = height / 1.6f;
    const float advance = 1.35f * scale;
    // One glyph more than the digits, for the sign, less the gap after the last one. For 12 at
    // height 1.6 the scale is 1 and the width 3 * 1.35 - 0.35 = 3.7; the glyph centres then fall
    // at -1.35, 0 and 1.35.
    const float width = advance * static_cast<float>(digits.size() + 1) - 0.35f * scale;
    MeshData m;
    float x = -width * 0.5f + 0.5f * scale;
    // Depth is left unscaled, so labels of any height are equally thick.
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    m.Append(glyphs[10], glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}) * s);
    for (const char c : digits) {
        x += advance;
        m.Append(glyphs[static_cast<std::size_t>(c - '0')],
                 glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}) * s);
    }
    return engine::render::Mesh::Create(std::move(m), "Label x" + digits);
}

}  // namespace doorzone::content
