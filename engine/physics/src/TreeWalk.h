#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics::detail {

// btDbvt's overlap test of two volumes (touching counts; a NaN bound meets nothing), the three axes at once:
// a query box meets most of a long level's tree nodes in x and y, so the test's early outs only cost.
inline bool Meets(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
#if defined(__SSE2__)
    const __m128 below = _mm_cmple_ps(_mm_loadu_ps(a.Mins()), _mm_loadu_ps(b.Maxs()));
    const __m128 above = _mm_cmpge_ps(_mm_loadu_ps(a.Maxs()), _mm_loadu_ps(b.Mins()));
    return (_mm_movemask_ps(_mm_and_ps(below, above)) & 7) == 7;
#else
    return Intersect(a, b);
#endif
}

// Hands `visit` the leaves of a broadphase tree whose volumes meet `volume`, in the order btDbvt::collideTV
// and collideTTpersistentStack against one leaf do (a node's second child before its first), without a
// virtual call per leaf. `pending` holds the first children still to visit.
template <class Visit>
void ForEachLeaf(const btDbvt& tree, const btDbvtVolume& volume, std::vector<const btDbvtNode*>& pending,
                 Visit&& visit) {
    const btDbvtNode* node = tree.m_root;
    if (node == nullptr) {
        return;
    }
    pending.clear();
    for (;;) {
        if (Meets(node->volume, volume)) {
            if (node->isinternal()) {
                pending.push_back(node->childs[0]);
                node = node->childs[1];
                continue;
            }
            visit(node);
        }
        if (pending.empty()) {
            return;
        }
        node = pending.back();
        pending.pop_back();
    }
}

}  // namespace engine::physics::detail
