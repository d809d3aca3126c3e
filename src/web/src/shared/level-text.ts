// The text of a level the user is choosing, before the core has seen it. The core writes a
// level's text in the current language ("40 %", "40 %" with a narrow space in French); the page
// holds no catalogue, so it writes another number into the core's text instead.

/** A level as the core last reported it. */
export interface ReportedLevel {
  value: number;
  valueText: string;
}

/**
 * The text for `shown` in the form of the core's text: the reported number in it replaced by
 * `shown`. A text without that number has its first number replaced, and one without any digit
 * gives way to the bare number.
 */
export function levelText(reported: ReportedLevel, shown: number): string {
  if (shown === reported.value) {
    return reported.valueText;
  }
  const numbers = [...reported.valueText.matchAll(/\d+/g)];
  const place = numbers.find((match) => Number(match[0]) === reported.value) ?? numbers[0];
  if (place === undefined || place.index === undefined) {
    return String(shown);
  }
  const text = reported.valueText;
  return text.slice(0, place.index) + String(shown) + text.slice(place.index + place[0].length);
}
