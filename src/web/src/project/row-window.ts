// Which rows of a long list to render: those in and near view, and the focused one with its
// neighbours, so that the focus is never dropped and Tab finds the next row. The rest of the list
// is empty space of the same height, so that the scroll bar and the place of each row stay true.

/** One group's list: where its first row starts in the viewport and how many rows it holds. */
export interface GroupPlacement {
  top: number;
  size: number;
}

/** A run of consecutive rows of one group to render, by their places in the group. */
export interface RowRun {
  first: number;
  /** One past the last. */
  end: number;
}

/** Rows rendered beyond each edge of the viewport, as a share of its height. */
export const VIEW_MARGIN = 0.5;
/** Rows kept on each side of the focused row. */
export const FOCUS_NEIGHBOURS = 2;
/** Rows asked of the core beyond those rendered, on each side, so that scrolling finds them. */
export const PREFETCH_ROWS = 40;
/** The most rows the core sends at once. */
export const MAX_WINDOW_ROWS = 600;

/** The rows of a group that lie in or near a viewport of `viewHeight`, rows `rowHeight` tall. */
export function visibleRun(group: GroupPlacement, rowHeight: number, viewHeight: number): RowRun {
  const margin = viewHeight * VIEW_MARGIN;
  const first = Math.floor((-margin - group.top) / rowHeight);
  const end = Math.ceil((viewHeight + margin - group.top) / rowHeight);
  const clamp = (value: number) => Math.min(group.size, Math.max(0, value));
  return { first: clamp(first), end: clamp(end) };
}

/** The runs to render: the visible one and, when the group holds the focused row, its run. */
export function runsToRender(visible: RowRun, size: number, focused: number | undefined): RowRun[] {
  const runs = visible.end > visible.first ? [visible] : [];
  if (focused === undefined) {
    return runs;
  }
  const around = {
    first: Math.max(0, focused - FOCUS_NEIGHBOURS),
    end: Math.min(size, focused + FOCUS_NEIGHBOURS + 1),
  };
  runs.push(around);
  runs.sort((a, b) => a.first - b.first);
  // Overlapping or touching runs become one.
  const merged: RowRun[] = [];
  for (const run of runs) {
    const last = merged[merged.length - 1];
    if (last !== undefined && run.first <= last.end) {
      last.end = Math.max(last.end, run.end);
    } else {
      merged.push({ ...run });
    }
  }
  return merged;
}

/**
 * The rows to ask of the core, by place in the whole list: from the first visible row of any
 * group to the last, with a margin on each side, at most as many as the core sends.
 */
export function rowsToAsk(visible: { offset: number; run: RowRun }[], total: number): RowRun {
  let first = total;
  let end = 0;
  for (const { offset, run } of visible) {
    if (run.end > run.first) {
      first = Math.min(first, offset + run.first);
      end = Math.max(end, offset + run.end);
    }
  }
  if (end <= first) {
    return { first: 0, end: 0 };
  }
  first = Math.max(0, first - PREFETCH_ROWS);
  end = Math.min(total, end + PREFETCH_ROWS, first + MAX_WINDOW_ROWS);
  return { first, end };
}
