Sub R(n): R n + 1: End Sub
On Error Resume Next
R 1
ReDim a(2000000000)
s = Space(4000000): s = s & s & s
Do
x = x + 1
Loop
