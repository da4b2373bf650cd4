#pragma once
// What the results view's read-out and page builds read of a document,
// without a window: the graph document of its records (a single shot or the
// shots of an overlay, with the display settings' colours), the samples a
// page build kept for each shot, and the read-out's source over them. A view
// reads out its page under the document's records in hand.

#include <string>
#include <vector>

#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/app/view/CursorReadout.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphState.h"

namespace tickwell {

// The read-outs number a page's travel traces from 0, the velocity from 1.
inline int TravelNumber(int trace) { return trace + 1; }

// The samples of shot k the view kept from its page build; none before a build.
const PageReadoutSamples& KeptSamples(const std::vector<PageReadoutSamples>& kept, int shot);

// Points the velocity of travel trace 0-2 at the kept samples of a shot.
void UseKeptTravel(GraphState& state, const PageReadoutSamples& samples, int trace);

// The page build's document of the records, titled; an overlay's shots are
// listed in overlayShots, which must live as long as the document. With
// readout, the build keeps each shot's read-out samples there (on screen).
GraphDocument RecordsGraphDocument(const TimerDocRecords& records, bool overlay, const std::string& title,
                                   std::vector<GraphOverlayShot>& overlayShots,
                                   std::vector<PageReadoutSamples>* readout);

// The read-out's view of the page, the units (the view's records are in hand),
// the document and the samples its page build kept.
class ViewReadoutSource : public ReadoutSource {
public:
    ViewReadoutSource(const GraphState& state, const std::vector<PageReadoutSamples>& kept,
                      const TimerDocRecords& records, const GraphDocument& graph)
        : state_(state), kept_(kept), records_(records), graph_(graph), overlay_(graph.IsOverlay()) {}

    int CurrentCount() const override { return state_.currentCount; }
    int VoltageCount() const override { return state_.voltageCount; }
    // An overlay's rows list as many travels as its shot with the most on the page.
    int TravelCount() const override;
    bool ResistancePage() const override;
    double ShotLengthMs() const override;
    int TimeToIndex(int shot, double ms) const override;
    double DistancePerCount(int shot, int trace) const override;
    double DisplayFactor() const override;
    double VelocityScale() const override;
    std::string DistanceUnit() const override;
    std::string VelocityUnit() const override;
    // Shot k's velocity by its own kept samples and, on an overlay, its own rate.
    double AveragedVelocity(int shot, int trace, int index) const override;
    // By shot k's own plan and analysis entry of the trace, the move taken
    // into that shot's units and its result back into the shown ones.
    double ConvertVelocity(int shot, double dt, double dd, double v, int trace) const override;

private:
    const GraphState& state_;
    const std::vector<PageReadoutSamples>& kept_;
    const TimerDocRecords& records_;
    const GraphDocument& graph_;
    bool overlay_;
};

// Each shot's samples at the cursor, as the page build kept them: a single
// shot's, or each overlay slot's by its own page traces. A span ends where
// its channel's samples end, so the read-out leaves the cell blank there.
std::vector<ReadoutShot> ReadoutShots(const std::vector<PageReadoutSamples>& kept, const TimerDocRecords& records,
                                      bool overlay, const std::string& title);

}  // namespace tickwell
