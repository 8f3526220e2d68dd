#include "platform/ui/DataLink.h"

namespace ui {

TDataSource::TDataSource(QObject* parent, db::Dataset* ds) : QObject(parent), db::DataSource(ds) {}

TDataSource::TDataSource(const char* name, QObject* parent, db::Dataset* ds) : TDataSource(parent, ds) {
    setObjectName(QString::fromLatin1(name));
}

DataLink::~DataLink() { unsubscribe(); }

void DataLink::unsubscribe() {
    if (source_ && sub_) source_->unsubscribe(sub_);
    source_ = nullptr;
    sub_ = 0;
}

void DataLink::setDataSource(db::DataSource* ds) {
    if (ds == source_) return;
    unsubscribe();
    source_ = ds;
    if (!ds) {
        if (onEvent) onEvent({db::DataEventKind::DataSetChange});
        return;
    }
    sub_ = ds->subscribe([this](const db::DataEvent& e) {
        if (e.kind == db::DataEventKind::Destroyed) {
            // The source is going: forget it (it drops its subscribers itself), show nothing.
            source_ = nullptr;
            sub_ = 0;
            if (owner_)
                QMetaObject::invokeMethod(
                    owner_, [this] { if (onEvent) onEvent({db::DataEventKind::DataSetChange}); },
                    Qt::QueuedConnection);
            else if (onEvent)
                onEvent({db::DataEventKind::DataSetChange});
            return;
        }
        if (onEvent) onEvent(e);
    });
    if (onEvent) onEvent({db::DataEventKind::DataSetChange});
}

bool DataLink::Active() const {
    db::Dataset* d = DataSet();
    return d && d->Active();
}

bool DataLink::editing() const {
    db::Dataset* d = DataSet();
    return d && (d->State() == db::dsEdit || d->State() == db::dsInsert);
}

bool DataLink::Edit() {
    db::Dataset* d = DataSet();
    if (!d || !d->Active()) return false;
    if (editing()) return true;
    if (d->State() == db::dsBrowse && source_->AutoEdit && d->CanModify()) {
        d->Edit();
        return editing();
    }
    return false;
}

db::Field* FieldDataLink::field() const {
    db::Dataset* d = DataSet();
    if (!d || !d->Active() || fieldName_.empty()) return nullptr;
    return d->FindField(fieldName_);
}

bool FieldDataLink::canModify() const {
    db::Field* f = field();
    db::Dataset* d = DataSet();
    return f && d && !f->ReadOnly && f->Kind() == db::FieldKind::Data && d->CanModify();
}

void FieldDataLink::bind(std::function<void()> dataChange, std::function<void()> editingChange,
                         std::function<void()> updateData) {
    // Showing a record never fails the dataset operation that caused it; writing pending text
    // (UpdateData, before a post) does raise, so a refused value stops the post.
    auto safe = [](const std::function<void()>& f) {
        if (!f) return std::function<void()>();
        return std::function<void()>([f] {
            try {
                f();
            } catch (...) {
            }
        });
    };
    dataChange = safe(dataChange);
    editingChange = safe(editingChange);
    onEvent = [this, dataChange, editingChange, updateData](const db::DataEvent& e) {
        switch (e.kind) {
        case db::DataEventKind::StateChange:
            if (editingChange) editingChange();
            if (dataChange) dataChange();
            break;
        case db::DataEventKind::FieldChange:
        case db::DataEventKind::FieldLayoutChange:
            // Every control on a dataset hears every field set (a hundred on an order's header):
            // its own field is the one its name finds, compared in place as the look-up does.
            if (e.field && fieldName_.size() && e.field->FieldName().size() &&
                !db::sameIdentifier(e.field->FieldName(), fieldName_))
                break;
            if (dataChange) dataChange();
            break;
        case db::DataEventKind::UpdateData:
            if (updateData) updateData();
            break;
        case db::DataEventKind::FetchMore:
            break;
        default:
            if (dataChange) dataChange();
            break;
        }
    };
}

}  // namespace ui
