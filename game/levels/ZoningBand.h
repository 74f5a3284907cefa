#pragma once
// Where a level number sits in its band of markers. A band count B above 0 splits the levels
// into runs of B; B = 0 puts every level in one band that starts at 1; B = -1 gives each level a
// band of its own. Division and remainder truncate toward zero.
namespace Vexlo::Tech {

struct ZoningBand {
    // The first level number of n's band.
    static int FirstLevel(int n, int bandCount);
    // The band's index (0 for the first band).
    static int Index(int n, int bandCount);
    // How far n is into its band (0 on the band's first level).
    static int Offset(int n, int bandCount) { return n - FirstLevel(n, bandCount); }
    // A 1-based position looped into 1 .. count (count above 0).
    static int Loop(int position, int count);
};

}  // namespace Vexlo::Tech
