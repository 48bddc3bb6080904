#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"

namespace tollavex {

// How a list makes one kind of cell: cells made from templates with the same identifier are
// reused for one another.
struct RecyclingListViewCellTemplate {
    std::string reuseIdentifier;
    ObjectTemplate factory;
};

// Marks the root of a list cell: which kind it is and which index it shows now.
class RecyclingListViewCell : public Component {
  public:
    const std::string& GetReuseIdentifier() const { return reuseIdentifier; }
    // -1 while the cell waits to be reused.
    int GetDataIndex() const { return dataIndex; }

  private:
    friend class RecyclingListView;

    std::string reuseIdentifier;
    int dataIndex = -1;
};

}  // namespace tollavex
