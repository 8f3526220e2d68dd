#pragma once
// The link of a data-aware control to one field of a dataset through a db::DataSource: it hears
// the source's events and tells its control when to reload, when the editing state changed and
// when to write its pending text (before a post). Fields are found by name on every use, since a
// dataset's fields live from Open to Close.
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace ui {

// A data source owned by a window like its other components (named, freed with the window).
// Controls bound to any data source let go of it when it is destroyed, whatever the order in
// which a window destroys its members and children.
class TDataSource : public QObject, public db::DataSource {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr, db::Dataset* ds = nullptr);
    TDataSource(const char* name, QObject* parent, db::Dataset* ds = nullptr);
};

class DataLink {
public:
    DataLink() = default;
    ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    void setDataSource(db::DataSource* ds);
    db::DataSource* DataSource() const { return source_; }
    db::Dataset* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    bool Active() const;
    bool editing() const;  // dataset in edit or insert state

    // Puts the dataset in edit when it browses and the source allows AutoEdit; true when the
    // dataset is (now) in edit or insert state.
    bool Edit();

    std::function<void(const db::DataEvent&)> onEvent;
    // The control the link belongs to. A destroyed source is then shown as gone from the event
    // loop: a window's data source often dies while the window's children are being destroyed,
    // when touching the widgets is not safe.
    void setOwner(QObject* owner) { owner_ = owner; }

private:
    void unsubscribe();
    db::DataSource* source_ = nullptr;
    int sub_ = 0;
    QObject* owner_ = nullptr;
};

class FieldDataLink : public DataLink {
public:
    void setFieldName(const std::string& name) { fieldName_ = name; }
    const std::string& FieldName() const { return fieldName_; }
    db::Field* field() const;  // nullptr when inactive or absent
    // Typing may change the field: dataset active and modifiable, field writable.
    bool canModify() const;
    // Applies the standard routing of the source's events to the three handlers.
    void bind(std::function<void()> dataChange, std::function<void()> editingChange,
              std::function<void()> updateData);

private:
    std::string fieldName_;
};

}  // namespace ui
