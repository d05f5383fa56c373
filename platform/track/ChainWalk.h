/*
 * Visits a chain's pieces in order, none twice, until the visitor returns false, `stop` is reached
 * (itself not visited) or `limit` runs out.
 */
#pragma once
// ChainWalk's definition (declared in TrackPiece.h).

#include <unordered_set>

namespace track {

template <class F>
void ChainWalk(TrackPiece* first, F&& visit, const TrackPiece* stop, int limit) {
  std::unordered_set<const TrackPiece*> seen;
  for (TrackPiece* piece = first; piece && piece != stop && limit-- > 0; piece = piece->GetNext()) {
    // Ends the walk on a loop, even one that rejoins the chain past its first piece.
    if (!seen.insert(piece).second) return;
    if (!visit(piece)) return;
    if (piece->GetNext() == piece) return;
  }
}

}  // namespace track
