/*
 * Calls Register on the caller's registry for the widget, list and layout types, from Image to
 * ContentSizeFitter. Effect types such as Polyline and ParticleSystem are not among them;
 * RegisterEffectComponents adds those, so this call alone does not cover them.
 */
#include "engine/ui/RegisterWidgets.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Widgets.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<InputField>();
    registry.Register<Slider>();
    registry.Register<ScrollRect>();
    registry.Register<RowList>();
    registry.Register<CellsRow>();
    registry.Register<Dropdown>();
    registry.Register<Mask>();
    registry.Register<CanvasGroup>();
    registry.Register<LayoutElement>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<VerticalLayoutGroup>();
    registry.Register<GridLayoutGroup>();
    registry.Register<ContentSizeFitter>();
}

}  // namespace engine
