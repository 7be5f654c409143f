// Temporary bodies for the cabinet and the race nodes, until objects/arcade/ has its own.
#include "objects/arcade/arcade_machine.h"
#include "objects/arcade/progress_node.h"

namespace inkstride {

arcadeMachine::arcadeMachine(Placement&) : staticInteractObjects({.ItIs = "arcadeMachine"}) {}
void arcadeMachine::touchItems() {}

progressNode::progressNode(Placement&) : staticInteractObjects({.ItIs = "progressNode"}) {}
bool progressNode::arrangeNodes() {
    return false;
}
int progressNode::findClosest(double, double, int) {
    return -1;
}
int progressNode::findNextDist(double, double, int) {
    return 0;
}

}  // namespace inkstride
