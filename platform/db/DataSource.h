#pragma once
// The link between a dataset and what shows it: data-aware controls and grids subscribe to a
// DataSource and hear of state changes, re-opens, scrolls and field changes. A detail query names
// its master's DataSource (Query::setDataSource) and re-opens on every master scroll.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace db {

class Dataset;
class Field;

enum class DataEventKind {
    StateChange,    // browse/edit/insert/inactive changed (Dataset::State())
    DataSetChange,  // opened, closed, re-read, rows inserted or deleted, controls re-enabled
    DataSetScroll,  // the current record moved
    RecordChange,   // values of the current record changed (post, cancel, whole-record copy)
    FieldChange,    // one field of the current record changed (`field` says which)
    FieldLayoutChange,  // a caption, format or mask of `field` changed: controls show it again
    UpdateData,     // before Post: controls write their pending text into the fields
    FetchMore,      // more rows were read from the cursor (Dataset::fetchedCount() grew)
    Destroyed,      // the DataSource is going away: drop every pointer to it
                    // (a dataset going away leaves DataSet() null and sends DataSetChange)
};

struct DataEvent {
    DataEventKind kind;
    Field* field = nullptr;  // FieldChange and FieldLayoutChange only
};

class DataSource {
public:
    explicit DataSource(Dataset* ds = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Dataset* DataSet() const { return ds_; }
    void setDataSet(Dataset* ds);
    // A disabled source tells nothing to its subscribers (the old DataSource.Enabled).
    bool Enabled = true;
    bool AutoEdit = true;  // controls put the dataset in edit on typing

    using Callback = std::function<void(const DataEvent&)>;
    int subscribe(Callback cb);  // returns an id for unsubscribe
    void unsubscribe(int id);

    // Window handlers as the old DataSource had them (OnDataChange: field is null for a whole
    // record or scroll).
    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;

    // Called by the dataset.
    void notify(const DataEvent& e);

private:
    friend class Dataset;
    Dataset* ds_ = nullptr;
    // By id, in the order subscribed (ids only grow). A window's dataset has a hundred controls
    // told of every field set: the walk copies no callback and no list, each held only while it
    // runs.
    std::vector<std::pair<int, std::shared_ptr<const Callback>>> subs_;
    int nextId_ = 1;
};

}  // namespace db
