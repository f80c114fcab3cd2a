#pragma once
// Deleting and renumbering product models: every outer whose key carries the
// product number (the product outer, a layered build with its base and layer
// block, an imported pallet load's parts, an arrangement) goes with the product,
// or moves to its new number, so the keys stay 1 to ProductCount.

#include <scenecore/gk.h>

namespace planner {

// withArrangement: the product's arrangement outers go too.
void DeleteProductModel(int n, bool withArrangement);
void MoveProductModel(int oldNumber, int newNumber);
// The models of the products above 200 of ProductCount(), highest first.
void TrimProductModels();

void DeleteProductOuter(int n);
// The layer block with its layers, the base with its parts, and the build.
void DeleteLayeredModel(int n);
void DeletePalletLoadModel(int n);
// "nqBuild<n>Layer<i>" for i = 1, 2, ... with their pattern outers, up to the
// first missing layer.
void DeleteBuildLayers(int n);
void DeleteOuterAndParts(GkHandle outer);
// Re-keys a layered or imported pallet load, its layer block included.
void MovePalletLoadModel(int oldNumber, int newNumber);

// The outers of all inners of the outer, each once; the outer stays.
void DeleteInnerOuters(GkHandle outer);
// The same from inner 1 on: the outer of inner 0 stays.
void DeleteInnerOutersKeepFirst(GkHandle outer);

} // namespace planner
