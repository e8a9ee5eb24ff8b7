#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"

namespace tv {

/// Walkable ground cut into triangles: an outline with holes for obstacles, in world units.
///
/// The triangles are constrained Delaunay ones whose corners are the corners of the outline and the holes, so a way
/// pulled taut through them bends only there: it hugs obstacles and never crosses one. Searches reuse scratch space
/// in the mesh, so one mesh serves one thread.
class NavMesh {
public:
    /// Walks nowhere.
    NavMesh() = default;
    /// Corners in either winding. Holes lie inside the outline and apart from each other and from it. Throws
    /// `std::invalid_argument`, saying what is wrong, for a shape that cannot be cut.
    NavMesh(std::span<const Vec2> outline, std::span<const std::vector<Vec2>> holes);

    bool Empty() const { return triangles_.empty(); }
    /// Points on an edge count as inside.
    bool Contains(Vec2 point) const { return Locate(point) >= 0; }
    /// The point itself when inside, else the nearest point of the ground, a hair inside it. The point itself for an
    /// empty mesh.
    Vec2 NearestPoint(Vec2 point) const;
    /// Whether the straight way between two points stays on the ground. Touching an edge counts as leaving it,
    /// except within a hair of either end.
    bool Clear(Vec2 from, Vec2 to) const;

    /// The triangle under the point, or -1 off the ground.
    int Locate(Vec2 point) const;

    /// The chain of triangles that holds the shortest way from `from` to `to`. Empty when either lies off the ground.
    /// The ground is all of a piece, so every point on it can reach every other.
    void FindCorridor(Vec2 from, Vec2 to, std::vector<int>& corridor) const;
    /// Corners of the shortest way through a corridor, `from` and `to` included. `clearance` keeps the way that far
    /// from the corners of obstacles, as far as the gaps allow.
    void StraightPath(std::span<const int> corridor, Vec2 from, Vec2 to, float clearance,
                      std::vector<Vec2>& corners) const;
    /// Both steps. False, with no corners, when there is no way.
    bool FindPath(Vec2 from, Vec2 to, float clearance, std::vector<Vec2>& corners) const;

    std::span<const Vec2> Vertices() const { return vertices_; }
    std::size_t TriangleCount() const { return triangles_.size(); }
    std::array<Vec2, 3> TriangleCorners(int triangle) const;

private:
    struct Triangle {
        std::array<std::int32_t, 3> corner;
        /// Across the edge from `corner[i]` to `corner[i + 1]`; -1 at the ground's edge.
        std::array<std::int32_t, 3> next;
    };
    struct Edge {
        Vec2 from, to;
        std::int32_t triangle;
    };
    /// One way into a triangle, during a search. A triangle may be entered by a few ways, since the best way on from
    /// it depends on how it was reached.
    struct Step {
        float cost;
        Vec2 entry;
        std::int32_t triangle, previous;
    };
    struct Search {
        std::vector<Step> steps;
        std::vector<std::pair<float, std::int32_t>> open;
        std::vector<std::uint8_t> expanded;
        std::vector<std::int32_t> chain;
        std::vector<std::pair<Vec2, Vec2>> portals;
    };

    bool Inside(int triangle, Vec2 point) const;
    /// The edge from one triangle into the next, as its left and right end seen from the first.
    std::pair<Vec2, Vec2> PortalBetween(int from, int to, float clearance) const;
    void Link();
    void MakeDelaunay(const std::vector<std::pair<int, int>>& walls);
    void BuildGrid();

    std::vector<Vec2> vertices_;
    std::vector<Triangle> triangles_;
    std::vector<Edge> edges_;  ///< The outline and the holes, ground on the left.

    /// Which triangles' boxes touch each cell of a grid over the ground.
    Vec2 gridOrigin_{0.f};
    float cellSize_ = 1.f;
    int columns_ = 0, rows_ = 0;
    std::vector<std::int32_t> cellStart_, cellTriangles_;

    mutable Search search_;
};

}  // namespace tv
