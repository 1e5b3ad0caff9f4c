// The Traders view's layer and the shown trader's route.
#include "U_main.h"

// TODO(traders view): the layer and the route rebuild.
void Tmainform::DrawTraders(int, int) {}
void Tmainform::UpdateFilteredRoute() {}
