#pragma once
// The product dialog without its widgets: the fields of the product at
// CurrentProductIndex() as texts, the type and its control states, the checks
// before a store, the store into the records and the kernel model, stepping,
// adding, OK and Cancel with the backup that Cancel returns to. The dialog binds
// its widgets to fields() and controls() and calls these operations.
//
// The backup holds the input kernel file (saved as "AProduct." + the user id in
// the user's temporary folder) and a copy of all three product record arrays, so
// Cancel returns records and models alike to where the dialog (or the last added
// product) found them. A backup that cannot be loaded leaves the current kernel
// file in place and says so.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <scenecore/gk.h>

#include "loadrecords/records.h"
#include "products/producttypes.h"

namespace products {

// The fields a check can put the focus on.
enum class Field {
    None,
    TypeList,
    Name,
    Label,
    Description,
    Sku,
    Location,
    Length,
    Width,
    Height,
    Weight,
    TrayWall,
    PalletWeight,
    Quantity,
    Pieces,
    PerLayer,
    Layers,
    Orient2,
    Orient4
};

struct ProductFields {
    int type = 0; // index of the type list
    std::string name, label, description, sku, location;
    bool longDimension = false;
    std::array<std::string, 4> dims{"0", "0", "0", "0"}; // length, width, height, weight
    std::string trayWall = "0", palletWeight = "0", quantity = "0", pieces = "0";
    std::string perLayer = "0", layers = "0";
    OrientChecks orient{};
    bool showLayers = false;
};

// Where the dialog answers its caller (iMode 1 the main window, 2 the product
// database): each flag is the caller's UseModelData.
struct DialogCaller {
    bool* mainUseModelData = nullptr;
    bool* databaseUseModelData = nullptr;
};

inline constexpr int kMaxQuantity = 32000;

// The names the name list offers: the included entries of the product-name list,
// trimmed, in list order.
std::vector<std::string> IncludedProductNames();

class ProductDialogModel {
public:
    ProductDialogModel(int uMode, int iMode, DialogCaller caller);
    ~ProductDialogModel();

    // The load's steps that need no window: backup, type list, fields, caller's flag.
    void load();

    ProductFields& fields() { return m_fields; }
    const ControlStates& controls() const { return m_controls; }
    const std::vector<std::string>& typeList() const { return m_typeList; }
    Field focus() const { return m_focus; }
    int uMode() const { return m_uMode; }
    int iMode() const { return m_iMode; }
    bool descriptionShown() const;
    bool quantityEnabled() const { return m_quantityEnabled; }
    bool previousEnabled() const;
    bool nextEnabled() const;
    std::string positionText() const;
    bool hasArrangement() const;
    // The backup file's path.
    std::string backupPath() const;

    // Selects a type as the user does and runs the type-change handling.
    void selectType(int index);
    // Called after a type change, a step and a dimension change when the product
    // can be drawn; the dialog draws its preview there.
    std::function<void()> onRedraw;
    // What asked for a redraw: a pallet-load object is rebuilt from its build when
    // it is shown or recoloured; after a size or an image it goes to the script
    // builders like any type without a builder of its own.
    enum class Redraw { Size, Showing, Colour, Image };
    // Calls onRedraw (or, for a pallet-load object shown or recoloured,
    // DrawPalletLoadObject) when the shown product has its sizes.
    void redrawWhenDrawable(Redraw why = Redraw::Size);
    // Draws the product outer into the preview; 0 clears it.
    std::function<void(GkHandle)> onDrawOuter;
    // Shows the pallet-load object that the object chooser made the current
    // product's build: name, sizes (in the user's units), weight, description and
    // counts from the build, the controls an object allows, its image wraps and
    // pallet extras rebuilt, then onDrawOuter. The product outer, 0 without one.
    GkHandle DrawPalletLoadObject();
    // A field's text as a number, read with the regional decimal sign.
    double numberOf(const std::string& text) const { return number(text); }

    // Refused: a message was shown (but for the cylinder's boxes) and focus() set.
    bool Product_Error();
    void Product_Values();
    void Product_Fields();

    // The tray wall a step (0.125 inch or 5 mm) down or up, within 0 and the
    // height; true when the wall changed. A blank wall becomes 0 and nothing else.
    bool stepTrayWall(bool up);
    // The shown size, weight and tray wall (a layered product's counts and pallet
    // weight) go into the records for a preview; a tray's blank wall becomes 0 and
    // a wall above the height the height.
    void takeShownSizes();
    // Length, width and height all above 0 (as typed).
    bool hasAllSizes() const;

    // Each answers false when the product was refused and nothing changed.
    bool next();
    bool previous();
    bool addProduct();
    bool ok();
    void cancel();

    void CloneProducts();
    void ClearClonedProducts();
    // False when the backup could not be loaded: the current file stays.
    bool LoadOldInputData();

private:
    bool step(int delta);
    void typeChanged();
    void showStoredType();
    void setCallerFlag(bool value);
    bool refuse(int phrase, int title, Field focus);
    void storeDimensions(loadrecords::ProductRecord& record);
    std::string styleAndKind(loadrecords::ProductRecord& record);
    void storeLayered(double weight);
    double storePalletWeight();
    void takeLayeredCounts();
    void showObjectBuild(GkHandle build, GkHandle outer);
    void showObjectCounts(GkHandle build);
    void showObjectControls(GkHandle build);
    bool english() const;
    bool metricLetter() const;
    double number(const std::string& text) const;
    std::string formatted(double value) const;

    int m_uMode, m_iMode;
    DialogCaller m_caller;
    ProductFields m_fields;
    ControlStates m_controls{};
    std::vector<std::string> m_typeList;
    Field m_focus = Field::None;
    bool m_quantityEnabled = true;
    bool m_objectSelecting = false;
    bool m_productSelecting = false;
    bool m_backupTaken = false;
    std::vector<loadrecords::ProductRecord> m_keptProducts;
    std::vector<loadrecords::ProductRuleRecord> m_keptRules;
    std::vector<loadrecords::ProductShapeRecord> m_keptShapes;
};

} // namespace products
