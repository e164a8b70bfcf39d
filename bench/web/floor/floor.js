// The floor's only script: Enter shows three fixed results and two lines.
'use strict';
document.getElementById('form').addEventListener('submit', (event) => {
  event.preventDefault();
  document.getElementById('angle').value = '33';
  document.getElementById('time').value = '4:50';
  document.getElementById('run').value = '1496';
  const g = document.getElementById('plot').getContext('2d');
  g.fillStyle = '#d8e8ff';
  g.fillRect(1, 1, 187, 176);
  g.strokeStyle = '#606060';
  g.beginPath(); g.moveTo(40, 20); g.lineTo(150, 20); g.stroke();
  g.strokeStyle = '#ff0000';
  g.beginPath(); g.moveTo(40, 160); g.lineTo(150, 20); g.stroke();
});
