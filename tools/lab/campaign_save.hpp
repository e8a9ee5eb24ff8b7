#pragma once

namespace tv::lab {

/// The game state of a player who has just reached stage `stage` (from 1) on the plain road: every stage before it
/// won once, with its star (the balance of stars is left as it is, since the bus that tells of it
/// comes with the scene); hero `heroIndex` owned and chosen, a level up for every two stages; each army's legend
/// soldiers of one tier more every four stages, a level up for every three; every tutorial step done. The battle
/// itself is set to that stage in play mode `mode`.
void PrepareCampaignSave(int stage, int mode, int heroIndex);

}  // namespace tv::lab
