Sub Inc(a): a = a + 1: End Sub
Function F(ByVal n)
  If n <= 1 Then F = 1: Exit Function
  F = n * F(n - 1)
End Function
x = 1: Inc x: Inc (x): Call Inc(x)
y = F(x)
Select Case y
Case 1, 2: z = "low"
Case 5 To 8: z = "mid"
Case Is > 10: z = "big"
Case Else: z = "other"
End Select
Do While x < 5: x = x + 1: Loop
Do: x = x - 1: Loop Until x = 0
While x < 3: x = x + 1: Wend
If x = 3 Then x = 1 Else x = 2
With Tabulon.Font: .Name = "Arial": End With
