#include "platform/navigation/nav_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tv {
namespace {

/// World units: how far inside a nearest point lies, and how much of a straight way's ends may touch an edge.
constexpr float kHair = 1e-4f;
/// World units by which a point may stray outside a triangle and still count as in it.
constexpr float kTolerance = 1e-5f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Positive when `c` lies left of the way from `a` to `b`.
float Orient(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - a);
}

double SignedArea(std::span<const Vec2> ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += double(a.x) * b.y - double(a.y) * b.x;
    }
    return twice / 2.0;
}

bool Between(Vec2 p, Vec2 q, Vec2 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
}

/// Whether the closed segments share a point.
bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Orient(c, d, a), d2 = Orient(c, d, b), d3 = Orient(a, b, c), d4 = Orient(a, b, d);
    if (((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) && ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f))) {
        return true;
    }
    return (d1 == 0.f && Between(c, d, a)) || (d2 == 0.f && Between(c, d, b)) || (d3 == 0.f && Between(a, b, c)) ||
           (d4 == 0.f && Between(a, b, d));
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 <= 0.f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.f, 1.f);
}

/// The point of the segment from `a` to `b` that makes the shortest way from `from` to `to` through it.
Vec2 Waypoint(Vec2 from, Vec2 a, Vec2 b, Vec2 to) {
    const Vec2 edge = b - a;
    Vec2 target = to;
    if ((Orient(a, b, from) > 0.f) == (Orient(a, b, to) > 0.f)) {
        target = 2.f * (a + edge * (glm::dot(to - a, edge) / glm::dot(edge, edge))) - to;
    }
    const auto length = [&](Vec2 p) { return glm::distance(from, p) + glm::distance(p, to); };
    Vec2 best = glm::distance(from, a) + glm::distance(a, to) <= length(b) ? a : b;
    const float denominator = Cross(edge, target - from);
    if (std::abs(denominator) > 1e-12f) {
        const Vec2 crossing = a + edge * std::clamp(Cross(from - a, target - from) / denominator, 0.f, 1.f);
        if (length(crossing) < length(best)) best = crossing;
    }
    return best;
}

/// Positive when `d` lies inside the circle through the anticlockwise `a`, `b`, `c`.
double InCircle(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x, cy = c.y - d.y;
    return (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
           (cx * cx + cy * cy) * (ax * by - bx * ay);
}

std::uint64_t EdgeKey(int a, int b) {
    return (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
}

/// Drops repeated corners and corners on a straight line, so that every corner turns.
std::vector<Vec2> Cleaned(std::span<const Vec2> ring, const char* what) {
    std::vector<Vec2> points(ring.begin(), ring.end());
    for (bool changed = true; changed && points.size() >= 3;) {
        changed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Vec2 previous = points[(i + points.size() - 1) % points.size()], at = points[i],
                       next = points[(i + 1) % points.size()];
            const Vec2 in = at - previous, out = next - at;
            const bool repeated = glm::length(in) < kHair;
            const bool straight =
                std::abs(Cross(in, out)) <= 1e-6f * glm::length(in) * glm::length(out) && glm::dot(in, out) > 0.f;
            if (repeated || straight) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    if (points.size() < 3 || std::abs(SignedArea(points)) < 1e-8) {
        throw std::invalid_argument(std::string(what) + " encloses no ground");
    }
    return points;
}

/// The corners and walls of the ground, each ring wound with the ground on its left: the outline anticlockwise,
/// the holes clockwise.
struct Rings {
    std::vector<Vec2> vertices;
    std::vector<std::pair<int, int>> rings;  ///< Where each starts in `vertices`, and how many corners it has.
    std::vector<std::pair<int, int>> walls;

    /// The vertex of a ring's i-th corner, counting round.
    int At(std::size_t ring, int i) const {
        const auto [start, count] = rings[ring];
        return start + (i % count + count) % count;
    }
};

Rings Wound(std::span<const Vec2> outline, std::span<const std::vector<Vec2>> holes) {
    Rings ground;
    for (std::size_t ring = 0; ring <= holes.size(); ++ring) {
        std::vector<Vec2> points = Cleaned(ring == 0 ? outline : holes[ring - 1], ring == 0 ? "the outline" : "a hole");
        if ((SignedArea(points) < 0.0) == (ring == 0)) std::ranges::reverse(points);
        const int start = static_cast<int>(ground.vertices.size()), count = static_cast<int>(points.size());
        ground.rings.emplace_back(start, count);
        ground.vertices.insert(ground.vertices.end(), points.begin(), points.end());
        for (int i = 0; i < count; ++i) ground.walls.emplace_back(start + i, start + (i + 1) % count);
    }
    return ground;
}

/// No two walls may meet but at a shared corner, and each hole lies inside the outline.
void CheckWalls(const Rings& ground) {
    const auto& v = ground.vertices;
    for (std::size_t i = 0; i < ground.walls.size(); ++i) {
        for (std::size_t j = i + 1; j < ground.walls.size(); ++j) {
            const auto [a, b] = ground.walls[i];
            const auto [c, d] = ground.walls[j];
            if (a == c || a == d || b == c || b == d || !SegmentsTouch(v[a], v[b], v[c], v[d])) continue;
            throw std::invalid_argument("edges of the ground cross or touch near (" + std::to_string(v[a].x) + ", " +
                                        std::to_string(v[a].y) + ")");
        }
    }
    const auto [outlineStart, outlineCount] = ground.rings[0];
    for (std::size_t hole = 1; hole < ground.rings.size(); ++hole) {
        const Vec2 probe = v[ground.rings[hole].first];
        bool inside = false;
        for (int i = 0; i < outlineCount; ++i) {
            const Vec2 a = v[outlineStart + i], b = v[ground.At(0, i + 1)];
            if ((a.y > probe.y) != (b.y > probe.y) && probe.x < a.x + (probe.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
                inside = !inside;
            }
        }
        if (!inside) throw std::invalid_argument("a hole lies outside the outline");
    }
}

/// A corner of the polygon being cut into ears, in a ring of such corners.
struct Corner {
    int vertex;
    int previous, next;
};

/// Whether the direction from `at` to `target` starts into the ground, which lies left of `previous`-`at`-`next`.
bool InCone(Vec2 previous, Vec2 at, Vec2 next, Vec2 target) {
    if (Orient(at, next, previous) >= 0.f) return Orient(at, target, previous) > 0.f && Orient(target, at, next) > 0.f;
    return !(Orient(at, target, next) >= 0.f && Orient(target, at, previous) >= 0.f);
}

/// One ring that goes round all the ground: the outline, with each hole joined in by a bridge there and back. The
/// rightmost hole goes first, each from its rightmost corner to the nearest corner that it can see, so no bridge
/// crosses a wall or another bridge.
std::vector<Corner> JoinHoles(const Rings& ground) {
    const auto& v = ground.vertices;
    std::vector<Corner> polygon;
    const auto link = [&](int vertex, int previous) {
        polygon.push_back({vertex, previous, -1});
        const int index = static_cast<int>(polygon.size()) - 1;
        if (previous >= 0) polygon[previous].next = index;
        return index;
    };
    int last = -1;
    for (int i = 0; i < ground.rings[0].second; ++i) last = link(i, last);
    polygon[0].previous = last;
    polygon[last].next = 0;

    const auto rightmost = [&](std::size_t hole) {
        const auto [start, count] = ground.rings[hole];
        return static_cast<int>(
            std::max_element(v.begin() + start, v.begin() + start + count, [](Vec2 a, Vec2 b) { return a.x < b.x; }) -
            v.begin());
    };
    std::vector<std::size_t> order;
    for (std::size_t hole = 1; hole < ground.rings.size(); ++hole) order.push_back(hole);
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return v[rightmost(a)].x > v[rightmost(b)].x; });
    std::vector<bool> joined(ground.rings.size(), false);
    joined[0] = true;

    for (const std::size_t hole : order) {
        const int from = rightmost(hole), m = from - ground.rings[hole].first;
        const Vec2 mPoint = v[from];
        const auto blocked = [&](int to) {
            const auto crosses = [&](int a, int b) {
                return a != from && b != from && a != to && b != to && SegmentsTouch(mPoint, v[to], v[a], v[b]);
            };
            for (const Corner& corner : polygon) {
                if (crosses(corner.vertex, polygon[corner.next].vertex)) return true;
            }
            for (std::size_t other = 1; other < ground.rings.size(); ++other) {
                for (int i = 0; !joined[other] && i < ground.rings[other].second; ++i) {
                    if (crosses(ground.At(other, i), ground.At(other, i + 1))) return true;
                }
            }
            return false;
        };
        std::vector<int> candidates(polygon.size());
        for (std::size_t i = 0; i < polygon.size(); ++i) candidates[i] = static_cast<int>(i);
        std::ranges::sort(candidates, {}, [&](int i) { return glm::distance(v[polygon[i].vertex], mPoint); });
        const auto bridge = std::ranges::find_if(candidates, [&](int candidate) {
            const Corner& corner = polygon[candidate];
            const Vec2 p = v[corner.vertex];
            return InCone(v[polygon[corner.previous].vertex], p, v[polygon[corner.next].vertex], mPoint) &&
                   InCone(v[ground.At(hole, m - 1)], mPoint, v[ground.At(hole, m + 1)], p) && !blocked(corner.vertex);
        });
        if (bridge == candidates.end())
            throw std::invalid_argument("a hole cannot be joined to the rest of the ground");

        // ... P, M, the hole's corners, M again, P again, and on as before.
        const int after = polygon[*bridge].next;
        last = *bridge;
        for (int i = 0; i <= ground.rings[hole].second; ++i) last = link(ground.At(hole, m + i), last);
        last = link(polygon[*bridge].vertex, last);
        polygon[last].next = after;
        polygon[after].previous = last;
        joined[hole] = true;
    }
    return polygon;
}

/// Cuts a ring of corners into triangles, ear by ear. An ear is a corner that turns left with no other corner
/// inside its triangle.
std::vector<std::array<int, 3>> ClipEars(const std::vector<Vec2>& v, std::vector<Corner> polygon) {
    std::vector<std::array<int, 3>> triangles;
    const auto corners = [&](int at) {
        const Corner& corner = polygon[at];
        return std::array{polygon[corner.previous].vertex, corner.vertex, polygon[corner.next].vertex};
    };
    const auto isEar = [&](int at) {
        const auto [a, b, c] = corners(at);
        if (Orient(v[a], v[b], v[c]) <= 0.f) return false;
        for (int other = polygon[polygon[at].next].next; other != polygon[at].previous; other = polygon[other].next) {
            const int i = polygon[other].vertex;
            if (i == a || i == b || i == c) continue;
            if (Orient(v[a], v[b], v[i]) >= 0.f && Orient(v[b], v[c], v[i]) >= 0.f && Orient(v[c], v[a], v[i]) >= 0.f) {
                return false;
            }
        }
        return true;
    };
    const auto flat = [&](int at) {
        const auto [a, b, c] = corners(at);
        return std::abs(Orient(v[a], v[b], v[c])) <= 1e-6f;
    };
    const auto clip = [&](int at) {
        polygon[polygon[at].previous].next = polygon[at].next;
        polygon[polygon[at].next].previous = polygon[at].previous;
        return polygon[at].previous;
    };

    int at = 0;
    for (std::size_t left = polygon.size(), misses = 0; left > 3;) {
        if (isEar(at)) {
            triangles.push_back(corners(at));
            at = clip(at);
            --left;
            misses = 0;
            continue;
        }
        at = polygon[at].next;
        if (++misses <= left) continue;
        // Only flat corners are left to clip, where a bridge runs along a wall; they hold no ground.
        int scan = at;
        while (!flat(scan) && (scan = polygon[scan].next) != at) {
        }
        if (!flat(scan)) throw std::invalid_argument("the ground cannot be cut into triangles");
        at = clip(scan);
        --left;
        misses = 0;
    }
    if (const auto last = corners(at); Orient(v[last[0]], v[last[1]], v[last[2]]) > 0.f) triangles.push_back(last);
    return triangles;
}

/// The taut way through portals, the first and the last of them single points: each portal is a left and a right end
/// seen from the way in. Its length; its corners too, when asked for.
///
/// A funnel opens from the last corner to both sides and narrows portal by portal. When one side would cross the
/// other, the other side's end is a corner of the way and the funnel opens again from there.
float Pull(std::span<const std::pair<Vec2, Vec2>> portals, std::vector<Vec2>* corners) {
    Vec2 apex = portals.front().first, left = apex, right = apex;
    std::size_t leftIndex = 0, rightIndex = 0;
    float length = 0.f;
    if (corners) corners->assign(1, apex);
    const auto turn = [&](Vec2 corner) {
        if (corner == apex) return;
        length += glm::distance(apex, corner);
        apex = corner;
        if (corners) corners->push_back(corner);
    };
    // Moves one side in to `end` when that narrows the funnel. True when it would cross the other side instead,
    // which makes the other side's end a corner: the walk then starts again from that end's portal. `sign` is 1
    // for the right side and -1 for the left.
    std::size_t i = 1;
    const auto narrow = [&](Vec2& side, std::size_t& sideIndex, Vec2& other, std::size_t& otherIndex, Vec2 end,
                            float sign) {
        if (sign * Cross(side - apex, end - apex) < 0.f) return false;
        if (apex == side || sign * Cross(other - apex, end - apex) < 0.f) {
            side = end;
            sideIndex = i;
            return false;
        }
        turn(other);
        side = other;
        sideIndex = i = otherIndex;
        return true;
    };
    for (; i < portals.size(); ++i) {
        const auto [newLeft, newRight] = portals[i];
        if (narrow(right, rightIndex, left, leftIndex, newRight, 1.f)) continue;
        narrow(left, leftIndex, right, rightIndex, newLeft, -1.f);
    }
    turn(portals.back().first);
    return length;
}

}  // namespace

NavMesh::NavMesh(std::span<const Vec2> outline, std::span<const std::vector<Vec2>> holes) {
    const Rings ground = Wound(outline, holes);
    CheckWalls(ground);
    vertices_ = ground.vertices;
    for (const auto& corners : ClipEars(vertices_, JoinHoles(ground))) triangles_.push_back({corners, {-1, -1, -1}});

    double expected = 0.0, cut = 0.0;
    for (const auto& [start, count] : ground.rings) {
        expected +=
            SignedArea(std::span(vertices_).subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
    }
    for (std::size_t t = 0; t < triangles_.size(); ++t) cut += SignedArea(TriangleCorners(static_cast<int>(t)));
    if (std::abs(cut - expected) > 1e-4 * std::abs(expected)) {
        throw std::invalid_argument("the ground cannot be cut into triangles");
    }

    Link();
    MakeDelaunay(ground.walls);
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            if (triangles_[t].next[k] >= 0) continue;
            edges_.push_back({vertices_[triangles_[t].corner[k]], vertices_[triangles_[t].corner[(k + 1) % 3]],
                              static_cast<std::int32_t>(t)});
        }
    }
    BuildGrid();
}

std::array<Vec2, 3> NavMesh::TriangleCorners(int triangle) const {
    const auto& corner = triangles_[triangle].corner;
    return {vertices_[corner[0]], vertices_[corner[1]], vertices_[corner[2]]};
}

void NavMesh::Link() {
    std::unordered_map<std::uint64_t, std::pair<int, int>> open;
    open.reserve(triangles_.size() * 2);
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const auto key = EdgeKey(triangles_[t].corner[k], triangles_[t].corner[(k + 1) % 3]);
            if (const auto found = open.find(key); found != open.end()) {
                const auto [other, edge] = found->second;
                triangles_[t].next[k] = other;
                triangles_[other].next[edge] = static_cast<std::int32_t>(t);
                open.erase(found);
            } else {
                open.emplace(key, std::pair{static_cast<int>(t), k});
            }
        }
    }
}

void NavMesh::MakeDelaunay(const std::vector<std::pair<int, int>>& walls) {
    std::unordered_set<std::uint64_t> fixed;
    for (const auto& [a, b] : walls) fixed.insert(EdgeKey(a, b));
    const auto replace = [&](int triangle, int from, int to) {
        if (triangle < 0) return;
        for (auto& next : triangles_[triangle].next) {
            if (next == from) next = to;
        }
    };

    // Lawson's flips: an inner edge whose far corner lies inside the circle of the near triangle is swapped for
    // the other diagonal, until none is left. Walls stay, which gives the constrained Delaunay triangles.
    const std::size_t limit = 8 * triangles_.size() * triangles_.size() + 64;
    bool flipped = true;
    for (std::size_t flips = 0; flipped && flips < limit;) {
        flipped = false;
        for (int t = 0; t < static_cast<int>(triangles_.size()); ++t) {
            for (int k = 0; k < 3; ++k) {
                const int u = triangles_[t].next[k];
                if (u < 0) continue;
                const int a = triangles_[t].corner[k], b = triangles_[t].corner[(k + 1) % 3],
                          c = triangles_[t].corner[(k + 2) % 3];
                if (fixed.contains(EdgeKey(a, b))) continue;
                int f = 0;
                while (triangles_[u].corner[f] != b) ++f;
                const int d = triangles_[u].corner[(f + 2) % 3];
                const Vec2 pa = vertices_[a], pb = vertices_[b], pc = vertices_[c], pd = vertices_[d];
                const double scale = std::max({glm::distance(pa, pb), glm::distance(pc, pd), 1e-3f});
                if (InCircle(pa, pb, pc, pd) <= 1e-9 * scale * scale * scale * scale) continue;
                if (Orient(pc, pd, pa) >= 0.f || Orient(pc, pd, pb) <= 0.f) continue;

                const int tBc = triangles_[t].next[(k + 1) % 3], tCa = triangles_[t].next[(k + 2) % 3];
                const int uAd = triangles_[u].next[(f + 1) % 3], uDb = triangles_[u].next[(f + 2) % 3];
                triangles_[t].corner = {a, d, c};
                triangles_[t].next = {uAd, u, tCa};
                triangles_[u].corner = {d, b, c};
                triangles_[u].next = {uDb, tBc, t};
                replace(uAd, u, t);
                replace(tBc, t, u);
                flipped = true;
                ++flips;
                break;
            }
        }
    }
}

void NavMesh::BuildGrid() {
    Vec2 low = vertices_[0], high = vertices_[0];
    for (const Vec2 v : vertices_) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    const Vec2 size = high - low;
    const float area = std::max(size.x * size.y, 1e-6f);
    cellSize_ =
        std::max({std::sqrt(area / static_cast<float>(triangles_.size())), size.x / 256.f, size.y / 256.f, 1e-3f});
    gridOrigin_ = low;
    columns_ = std::max(1, static_cast<int>(std::ceil(size.x / cellSize_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(size.y / cellSize_)));

    const auto cellRange = [&](int t, int& x0, int& y0, int& x1, int& y1) {
        const auto corners = TriangleCorners(t);
        const Vec2 a = glm::min(glm::min(corners[0], corners[1]), corners[2]) - gridOrigin_ - Vec2{kTolerance};
        const Vec2 b = glm::max(glm::max(corners[0], corners[1]), corners[2]) - gridOrigin_ + Vec2{kTolerance};
        x0 = std::clamp(static_cast<int>(std::floor(a.x / cellSize_)), 0, columns_ - 1);
        y0 = std::clamp(static_cast<int>(std::floor(a.y / cellSize_)), 0, rows_ - 1);
        x1 = std::clamp(static_cast<int>(std::floor(b.x / cellSize_)), 0, columns_ - 1);
        y1 = std::clamp(static_cast<int>(std::floor(b.y / cellSize_)), 0, rows_ - 1);
    };
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_ + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
        for (int t = 0; t < static_cast<int>(triangles_.size()); ++t) {
            int x0, y0, x1, y1;
            cellRange(t, x0, y0, x1, y1);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    if (pass == 0) {
                        ++cellStart_[static_cast<std::size_t>(y * columns_ + x + 1)];
                    } else {
                        cellTriangles_[static_cast<std::size_t>(fill[y * columns_ + x]++)] = t;
                    }
                }
            }
        }
        if (pass == 0) {
            for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
            cellTriangles_.resize(static_cast<std::size_t>(cellStart_.back()));
        }
    }
}

bool NavMesh::Inside(int triangle, Vec2 point) const {
    const auto corners = TriangleCorners(triangle);
    for (int k = 0; k < 3; ++k) {
        const Vec2 a = corners[k], b = corners[(k + 1) % 3];
        if (Orient(a, b, point) < -kTolerance * glm::distance(a, b)) return false;
    }
    return true;
}

int NavMesh::Locate(Vec2 point) const {
    if (triangles_.empty() || !(point.x == point.x && point.y == point.y)) return -1;
    const Vec2 local = (point - gridOrigin_) / cellSize_;
    const float margin = kTolerance / cellSize_;
    if (local.x < -margin || local.y < -margin || local.x > columns_ + margin || local.y > rows_ + margin) return -1;
    const int x = std::clamp(static_cast<int>(std::floor(local.x)), 0, columns_ - 1);
    const int y = std::clamp(static_cast<int>(std::floor(local.y)), 0, rows_ - 1);
    const std::size_t cell = static_cast<std::size_t>(y * columns_ + x);
    for (auto i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
        if (Inside(cellTriangles_[static_cast<std::size_t>(i)], point))
            return cellTriangles_[static_cast<std::size_t>(i)];
    }
    return -1;
}

Vec2 NavMesh::NearestPoint(Vec2 point) const {
    if (Contains(point)) return point;
    float best = std::numeric_limits<float>::infinity();
    Vec2 nearest = point;
    int owner = -1;
    for (const Edge& edge : edges_) {
        const Vec2 q = ClosestOnSegment(edge.from, edge.to, point);
        const float distance = glm::distance(q, point);
        if (distance < best) {
            best = distance;
            nearest = q;
            owner = edge.triangle;
        }
    }
    if (owner < 0) return point;
    // Towards the middle of the triangle on that edge, which certainly holds the step.
    const auto corners = TriangleCorners(owner);
    const Vec2 middle = (corners[0] + corners[1] + corners[2]) / 3.f;
    return nearest + Normalized(middle - nearest) * std::min(kHair, glm::distance(middle, nearest));
}

bool NavMesh::Clear(Vec2 from, Vec2 to) const {
    const Vec2 way = to - from;
    const float length = glm::length(way);
    if (length <= 2.f * kHair) return Contains(from) && Contains(to);
    const Vec2 step = way / length * kHair;
    const Vec2 a = from + step, b = to - step;
    if (!Contains(a)) return false;
    return std::ranges::none_of(edges_, [&](const Edge& edge) { return SegmentsTouch(a, b, edge.from, edge.to); });
}

std::pair<Vec2, Vec2> NavMesh::PortalBetween(int from, int to, float clearance) const {
    const Triangle& triangle = triangles_[from];
    int k = 0;
    while (k < 2 && triangle.next[k] != to) ++k;
    Vec2 right = vertices_[triangle.corner[k]], left = vertices_[triangle.corner[(k + 1) % 3]];
    if (clearance > 0.f) {
        const float length = glm::distance(left, right);
        if (length <= 2.f * clearance) {
            left = right = (left + right) * 0.5f;
        } else {
            const Vec2 along = (right - left) / length * clearance;
            left += along;
            right -= along;
        }
    }
    return {left, right};
}

void NavMesh::FindCorridor(Vec2 from, Vec2 to, std::vector<int>& corridor) const {
    corridor.clear();
    const int start = Locate(from), goal = Locate(to);
    if (start < 0 || goal < 0) return;
    if (start == goal) {
        corridor.push_back(start);
        return;
    }

    // A* over ways into triangles. A way's cost is the taut way from the start through its triangles to the point of
    // its last edge that is nearest the straight line on, plus that straight line to the goal; the goal's cost is
    // the taut way itself. Each triangle is left by a few ways at most, which finds the way round the far side of an
    // obstacle that a nearer side reached first.
    constexpr std::uint8_t kWays = 3;
    Search& s = search_;
    s.steps.clear();
    s.open.clear();
    s.expanded.assign(triangles_.size(), 0);
    const auto later = [](const auto& a, const auto& b) { return a.first > b.first; };
    const auto add = [&](Step step) {
        s.open.emplace_back(step.cost, static_cast<std::int32_t>(s.steps.size()));
        s.steps.push_back(step);
        std::ranges::push_heap(s.open, later);
    };
    add({glm::distance(from, to), from, start, -1});

    int found = -1;
    while (!s.open.empty()) {
        std::ranges::pop_heap(s.open, later);
        const int index = s.open.back().second;
        s.open.pop_back();
        const Step step = s.steps[static_cast<std::size_t>(index)];
        if (step.triangle == goal) {
            found = index;
            break;
        }
        if (s.expanded[step.triangle] >= kWays) continue;
        ++s.expanded[step.triangle];

        s.chain.clear();
        for (int at = index; at >= 0; at = s.steps[static_cast<std::size_t>(at)].previous) {
            s.chain.push_back(s.steps[static_cast<std::size_t>(at)].triangle);
        }
        std::ranges::reverse(s.chain);
        s.portals.assign(1, {from, from});
        for (std::size_t i = 0; i + 1 < s.chain.size(); ++i) {
            s.portals.push_back(PortalBetween(s.chain[i], s.chain[i + 1], 0.f));
        }
        const std::size_t base = s.portals.size();
        for (const int next : triangles_[step.triangle].next) {
            if (next < 0 || s.expanded[next] >= kWays || std::ranges::find(s.chain, next) != s.chain.end()) continue;
            const auto [left, right] = PortalBetween(step.triangle, next, 0.f);
            const Vec2 entry = next == goal ? to : Waypoint(step.entry, right, left, to);
            s.portals.resize(base);
            s.portals.emplace_back(left, right);
            s.portals.emplace_back(entry, entry);
            add({Pull(s.portals, nullptr) + glm::distance(entry, to), entry, next, index});
        }
    }

    for (int at = found; at >= 0; at = s.steps[static_cast<std::size_t>(at)].previous) {
        corridor.push_back(s.steps[static_cast<std::size_t>(at)].triangle);
    }
    std::ranges::reverse(corridor);
}

void NavMesh::StraightPath(std::span<const int> corridor, Vec2 from, Vec2 to, float clearance,
                           std::vector<Vec2>& corners) const {
    std::vector<std::pair<Vec2, Vec2>> portals;
    portals.reserve(corridor.size() + 1);
    portals.emplace_back(from, from);
    for (std::size_t i = 0; i + 1 < corridor.size(); ++i) {
        portals.push_back(PortalBetween(corridor[i], corridor[i + 1], clearance));
    }
    portals.emplace_back(to, to);
    Pull(portals, &corners);
}

bool NavMesh::FindPath(Vec2 from, Vec2 to, float clearance, std::vector<Vec2>& corners) const {
    std::vector<int> corridor;
    FindCorridor(from, to, corridor);
    if (corridor.empty()) {
        corners.clear();
        return false;
    }
    StraightPath(corridor, from, to, clearance, corners);
    return true;
}

}  // namespace tv
