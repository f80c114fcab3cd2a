#pragma once
// Every product's kernel model: "nqInputBox<n>" of the outer class that fits its
// shape (box, cone, V-tray, cut-away case), built whole from the product's records
// after the old model was deleted. Statuses go to common::LastKernelStatus().

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

#include "common/imagechooser.h"


namespace planner {

// A product kind (the product outer's 9065) with its type index and its name.
struct ProductTypeCode {
    int16_t kind;
    int16_t index; // 1 to 13
    const char* name;
    int16_t productType; // of the records
};
// The row of a kind; any unknown kind gives the row of kind 1.
const ProductTypeCode& productTypeCode(int16_t kind);

void BuildBoxProduct(int i);
void BuildCylinderProduct(int i);
void BuildTrayProduct(int i);
void BuildCaseProduct(int i);
// Builds CurrentProductIndex() from a shape script of the shape table.
void BuildShapeProduct(const std::string& scriptName);
// Builds product i by its product type (every kind the records can hold).
void BuildProductModel(int i);

// fileName gets ".ZQP" appended unless it ends so already (any case); when only a
// file whose name differs in case stands in the pallet-loads folder, fileName
// becomes that file's name.
bool ReplaceProductWithObjectFile(int i, std::string& fileName);
bool ObjectFileExists(std::string& fileName);

void InitNewProduct();
std::string ProductTypeDescription(int n);
int16_t ProductTypeToFileCode(int16_t productType);
int16_t FileCodeToProductType(int16_t fileCode);
void WhitenSecondFaceColours(GkHandle outer);
using common::DrawOuterPreview;

} // namespace planner
