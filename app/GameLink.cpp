// Anchor for the game library so it is never empty.
namespace tetherdash { int GameLinkAnchor = 0; }
