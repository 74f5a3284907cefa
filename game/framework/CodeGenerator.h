#pragma once
// The source of the Bindings enumerations: each module configuration offers named lists of
// member names. Bindings.h is written from them by hand (the game cannot generate code at run
// time), and a test keeps the two in step.
#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Vexlo::Tech {

class CodeGenerator {
public:
    struct Binding {
        std::string Name;                 // the enumeration's name in Bindings ("Sounds")
        std::vector<std::string> Values;  // its members, in order
        void Fields(engine::FieldVisitor& f);
    };
    // Writing code is an editor step; in the game it does nothing.
    static void GenerateBindings() {}
};

}  // namespace Vexlo::Tech
