#pragma once

#include <engine/render/FrameScene.h>
#include <engine/render/Mesh.h>

#include <array>
#include <memory>
#include <vector>

namespace doorzone::content {

// The level's procedural meshes, built once (after the first frame, or when a level template is first
// instantiated) and shared by every copy.
// Colours are vertex colours, so materials stay white unless a part takes its colour from the material.
struct LevelAssets {
    using MeshPtr = std::shared_ptr<engine::render::Mesh>;

    struct CarModel {
        MeshPtr body;
        // Door panels hinged at their front edge: for the car's -x face (extends along local +x) and +x face.
        MeshPtr doorMinusX;
        MeshPtr doorPlusX;
    };

    MeshPtr roadBase;
    std::vector<MeshPtr> roadLayouts;
    std::vector<bool> layoutHasZebra;
    std::vector<CarModel> cars;
    std::vector<engine::render::Color> carColors;
    MeshPtr money;
    MeshPtr bikeFrame;
    MeshPtr crank;
    MeshPtr wheel;
    MeshPtr riderBody;
    MeshPtr riderThigh;
    MeshPtr riderShin;
    MeshPtr riderArmL;
    MeshPtr riderArmR;
    MeshPtr rampSlope;
    MeshPtr gatePad;
    MeshPtr gatePost;
    MeshPtr finishGround;
    MeshPtr springboard;
    MeshPtr scooterBoard;
    MeshPtr scooterRider;
    MeshPtr scooterFinish;
    // Digits 0-9 and the multiplication sign, each a 1-wide, 1.6-high glyph lying in the x/y plane.
    std::array<engine::render::MeshData, 11> glyphs;

    static std::shared_ptr<LevelAssets> Build();
    // "x<value>" as one mesh, centred, glyphs `height` high.
    MeshPtr Label(int value, float height) const;
};

}  // namespace doorzone::content
