/*
 * Turns a resource entry into a path and leaves decoding to the box.
 */
#include "picture_box_adapter.h"

#include "resource_path.h"

namespace Trelvo_counter2::forms::qt {

void PictureBoxAdapter::SetImage(const std::string& resourceEntry)
{
    widget_->LoadImageWhenShown(ResourcePath(resourceEntry));
}

} // namespace Trelvo_counter2::forms::qt
