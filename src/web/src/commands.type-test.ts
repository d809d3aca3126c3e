// Checks of the command map that the type check runs (this file is never bundled). Every line
// under @ts-expect-error must fail to compile; should the map ever let one pass, the unused
// directive fails the type check instead.

import { invoke, send } from './bridge.js';

const ROW = '1/E8DB84D43312:0';

export function mistakesInCommandsFailTheTypeCheck(): void {
  // @ts-expect-error a misspelt command name
  send('discovery.sacn');
  // @ts-expect-error a command of another view's prefix
  send('project.setRange', { value: '10.0.0.0/24', seq: 1 });
  // @ts-expect-error a misspelt argument name
  send('discovery.retry', { rwo: ROW });
  // @ts-expect-error an argument of the wrong type
  send('discovery.setRange', { value: '10.0.0.0/24', seq: '1' });
  // @ts-expect-error a missing argument
  send('project.setName', { row: ROW, value: 'Lamp' });
  // @ts-expect-error an argument the command does not take
  send('project.retry', { row: ROW, id: 'm3k9z0-p0c1e2' });
  // @ts-expect-error a value outside the command's list
  send('project.switch', { row: ROW, action: 'flip' });
  // @ts-expect-error arguments for a command that takes none
  send('discovery.scan', { range: '10.0.0.0/24' });
  // @ts-expect-error a command that takes arguments sent without them
  send('discovery.add');
  // @ts-expect-error a misspelt sign-in command, which the core adds for each page
  send('project.opneSignIn', { row: ROW });
  // @ts-expect-error a misspelt optional argument
  send('project.remove', { row: ROW, a: 1 });
  // @ts-expect-error an optional argument of the wrong type
  send('project.delete', { id: 'm3k9z0-p0c1e2', at: '12' });
  // @ts-expect-error a view name the core does not push
  send('view.ack', { view: 'roots', number: 1 });
  // @ts-expect-error a boolean argument sent as text
  send('discovery.setSignInRemember', { row: ROW, value: 'true' });
  // @ts-expect-error a switch action sent to a cover
  send('discovery.cover', { row: ROW, action: 'toggle' });
  // @ts-expect-error a level sent as text
  send('project.setLevel', { row: ROW, value: '40' });
}

export function theCoreTableAcceptsWhatThePageSends(): void {
  // An optional argument may be left out, and sent.
  send('project.remove', { row: ROW });
  send('project.remove', { row: ROW, at: 1250 });
  send('view.ack', { view: 'project', number: 3 });
  send('project.cover', { row: ROW, action: 'stop' });
  send('discovery.setLevel', { row: ROW, value: 40 });
}

export async function answersHaveTheirTypes(): Promise<void> {
  const version: string = await invoke('app.version');
  const ready: null = await invoke('app.ready', {});
  // @ts-expect-error a command answered with null has no text
  const text: string = await invoke('root.openHomepage');
  void [version, ready, text];
}
